// Notices and questions with the box not to see them again: on the screen a small dialog (the
// message, "Saiba mais" with the expanded text, the box and the buttons), unattended the error
// output, in tests the script.
#include "ui/Mensagens.h"

#include "ui/RegrasDeTela.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// Texts break lines with carriage returns; a text with links is shown as rich text, so that its
// links open in the browser.
void defineTexto(QLabel* l, const QString& texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (Qt::mightBeRichText(t)) {
        t.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        l->setTextFormat(Qt::RichText);
        l->setOpenExternalLinks(true);
        l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    } else {
        l->setTextFormat(Qt::PlainText);
    }
    l->setText(t);
    l->setWordWrap(true);
}

class TFrmMsgNaoMostrar : public QDialog {
public:
    TFrmMsgNaoMostrar(bool bPergunta, const QString& sExpandido, const QString& sTexto, const QString& sTitulo,
                      QWidget* pai)
        : QDialog(pai)
    {
        setObjectName(QStringLiteral("FrmMsgNaoMostrar"));
        setWindowTitle(sTitulo);
        auto* lay = new QVBoxLayout(this);
        auto* linha = new QHBoxLayout;
        ImgIcone = new QLabel(this);
        ImgIcone->setObjectName(QStringLiteral("ImgIcone"));
        const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        ImgIcone->setPixmap(style()
                                ->standardIcon(bPergunta ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxInformation,
                                               nullptr, this)
                                .pixmap(lado, lado));
        ImgIcone->setAlignment(Qt::AlignTop);
        LblTexto = new QLabel(this);
        LblTexto->setObjectName(QStringLiteral("LblTexto"));
        defineTexto(LblTexto, sTexto);
        linha->addWidget(ImgIcone);
        linha->addWidget(LblTexto, 1);
        lay->addLayout(linha);

        if (!sExpandido.trimmed().isEmpty()) {
            BtnSaibaMais = new QPushButton(QStringLiteral("Saiba mais"), this);
            BtnSaibaMais->setObjectName(QStringLiteral("BtnSaibaMais"));
            BtnSaibaMais->setCheckable(true);
            BtnSaibaMais->setAutoDefault(false);
            LblSaibaMais = new QLabel(this);
            LblSaibaMais->setObjectName(QStringLiteral("LblSaibaMais"));
            defineTexto(LblSaibaMais, sExpandido);
            LblSaibaMais->hide();
            connect(BtnSaibaMais, &QPushButton::toggled, LblSaibaMais, &QWidget::setVisible);
            lay->addWidget(BtnSaibaMais, 0, Qt::AlignLeft);
            lay->addWidget(LblSaibaMais);
        }

        ChkNaoMostrar = new QCheckBox(bPergunta ? QStringLiteral("Não perguntar novamente. (sempre será SIM)")
                                                : QStringLiteral("Não mostrar novamente."),
                                      this);
        ChkNaoMostrar->setObjectName(QStringLiteral("ChkNaoMostrar"));
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(ChkNaoMostrar, 1);
        if (bPergunta) {
            BtnSim = new QPushButton(QStringLiteral("Sim"), this);
            BtnSim->setObjectName(QStringLiteral("BtnSim"));
            BtnNao = new QPushButton(QStringLiteral("Não"), this);
            BtnNao->setObjectName(QStringLiteral("BtnNao"));
            BtnSim->setDefault(true);
            connect(BtnSim, &QPushButton::clicked, this, &QDialog::accept);
            connect(BtnNao, &QPushButton::clicked, this, &QDialog::reject);
            botoes->addWidget(BtnSim);
            botoes->addWidget(BtnNao);
        } else {
            BtnOk = new QPushButton(QStringLiteral("OK"), this);
            BtnOk->setObjectName(QStringLiteral("BtnOk"));
            BtnOk->setDefault(true);
            connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
            botoes->addWidget(BtnOk);
        }
        lay->addLayout(botoes);
    }

    QLabel* ImgIcone = nullptr;
    QLabel* LblTexto = nullptr;
    QPushButton* BtnSaibaMais = nullptr;
    QLabel* LblSaibaMais = nullptr;
    QCheckBox* ChkNaoMostrar = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnSim = nullptr;
    QPushButton* BtnNao = nullptr;
};

} // namespace

bool TMensagensTela::MsgNaoMostrar(bool bPergunta, const QString& sExpandido, const QString& sTexto,
                                   const QString& sTitulo, bool& bMarcado)
{
    QWidget* pai = TRegrasDeTela::JanelaQueChama();
    TFrmMsgNaoMostrar frm(bPergunta, sExpandido, sTexto, sTitulo, pai);
    // Esc or the window's close button answer No to a question; a notice is only acknowledged.
    const bool sim = frm.exec() == QDialog::Accepted;
    bMarcado = frm.ChkNaoMostrar->isChecked();
    return !bPergunta || sim;
}

bool TMensagensConsole::MsgNaoMostrar(bool bPergunta, const QString&, const QString& sTexto, const QString& sTitulo,
                                      bool& bMarcado)
{
    bMarcado = false;
    return MsgSemCaixa(bPergunta, sTexto, sTitulo);
}

bool TMensagensRoteiro::MsgNaoMostrar(bool bPergunta, const QString&, const QString& sTexto, const QString& sTitulo,
                                      bool& bMarcado)
{
    bMarcado = marcaNaoMostrar.isEmpty() ? false : marcaNaoMostrar.takeFirst();
    return MsgSemCaixa(bPergunta, sTexto, sTitulo);
}
