#include "ui/FrmMsgLetra.h"

#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmMsgLetra::TFrmMsgLetra(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmMsgLetra"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setTextFormat(Qt::PlainText);
    lblMensagem->setWordWrap(true);
    LblLetra = new QLabel(QStringLiteral("Informe a letra:"), this);
    LblLetra->setObjectName(QStringLiteral("LblLetra"));
    EdtLetra = new QLineEdit(this);
    EdtLetra->setObjectName(QStringLiteral("EdtLetra"));
    EdtLetra->setValidator(new TValidadorMaiusculas(EdtLetra));
    LblLetra->setBuddy(EdtLetra);
    BtnSim = new QPushButton(QStringLiteral("&SIM"), this);
    BtnSim->setObjectName(QStringLiteral("BtnSim"));
    BtnSim->setDefault(true);
    BtnSim->setAutoDefault(true);
    BtnNao = new QPushButton(QStringLiteral("&NÃO"), this);
    BtnNao->setObjectName(QStringLiteral("BtnNao"));
    BtnNao->setAutoDefault(false);

    auto* letra = new QHBoxLayout;
    letra->addWidget(LblLetra);
    letra->addWidget(EdtLetra);
    letra->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnSim);
    botoes->addWidget(BtnNao);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblMensagem, 1);
    lay->addLayout(letra);
    lay->addLayout(botoes);
    resize(420, 180);

    connect(BtnSim, &QPushButton::clicked, this, &TFrmMsgLetra::BtnSimClick);
    connect(BtnNao, &QPushButton::clicked, this, &QDialog::reject);
    m_p.LigaPrevineFormHide(this);
}

void TFrmMsgLetra::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmMsgLetra::FormShow()
{
    sLetra = TDMPrincipal::RandomPassword(1);
    setWindowTitle(sTitulo);
    lblMensagem->setText(QString(sMsg).replace(QStringLiteral("[LETRA]"), sLetra));
    EdtLetra->setFocus();
}

QString TFrmMsgLetra::ConfereLetra(const QString& sTexto, const QString& sLetra)
{
    const QString leia = QStringLiteral("Por favor, LEIA as instruções da janela.");
    if (sTexto.trimmed().isEmpty())
        return leia;
    if (sTexto != sLetra)
        return QStringLiteral("Letra informada está incorreta.\r") + leia;
    return {};
}

void TFrmMsgLetra::BtnSimClick()
{
    const QString aviso = ConfereLetra(EdtLetra->text(), sLetra);
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Aviso(aviso, QStringLiteral("Aviso"));
        EdtLetra->setFocus();
        EdtLetra->selectAll();
        return;
    }
    accept();
}
