/*
 * Builds the two correction dialogs on a shared base, TFrmCorrige, which lays out texts, result
 * pictures, link label and test button from one TTextos. The derived constructors add the wiring:
 * a click on the link starts a desktop settings program through abrePainel, and the button reads
 * the setting afresh from TAjuda's Ambiente(). The result goes to MostraResultado and, depending
 * on the window, to a notice through Respostas(). TAjuda is held by reference, so it must outlive
 * the dialog.
 */
#include "app/zavorhelp/FrmCorrige.h"

#include "app/zavorhelp/Ajuda.h"
#include "core/Utf8.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

namespace ZavorHelp {

// In each entry the first string is the program to look for and the rest are its arguments.
// abrePainel splits them that way with first() and mid(1), so no entry may be empty.
QList<QStringList> PainelRegional()
{
    return {{QStringLiteral("gnome-control-center"), QStringLiteral("region")},
            {QStringLiteral("kcmshell6"), QStringLiteral("kcm_regionandlang")},
            {QStringLiteral("kcmshell5"), QStringLiteral("kcm_formats")},
            {QStringLiteral("xfce4-settings-manager")}};
}

// The main window's BtnVideo uses this list too, so a change here alters both places.
QList<QStringList> PainelTela()
{
    return {{QStringLiteral("gnome-control-center"), QStringLiteral("display")},
            {QStringLiteral("kcmshell6"), QStringLiteral("kcm_kscreen")},
            {QStringLiteral("kcmshell5"), QStringLiteral("kcm_kscreen")},
            {QStringLiteral("xfce4-display-settings")},
            {QStringLiteral("arandr")}};
}

TFrmCorrige::TFrmCorrige(TAjuda& ajuda, const TTextos& t, QWidget* parent) : QDialog(parent), m_ajuda(ajuda)
{
    setObjectName(s(t.sObjeto));
    setWindowTitle(s("ZAVOR HELP"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* lay = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(s(t.sGrupo), this);
    QFont negrito = grupo->font();
    negrito.setBold(true);
    grupo->setFont(negrito);
    auto* lg = new QVBoxLayout(grupo);
    auto rotulo = [&](const QString& texto, const char* nome = nullptr) {
        auto* l = new QLabel(texto, grupo);
        l->setWordWrap(true);
        l->setFont(font());
        if (nome)
            l->setObjectName(s(nome));
        lg->addWidget(l);
        return l;
    };
    auto* linha = new QHBoxLayout;
    auto* item = new QLabel(s(t.sItem), grupo);
    item->setFont(font());
    linha->addWidget(item);
    ImgOk = new QLabel(grupo);
    ImgOk->setObjectName(s(t.sNomeOk));
    ImgOk->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(20, 20));
    ImgErro = new QLabel(grupo);
    ImgErro->setObjectName(s(t.sNomeErro));
    ImgErro->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(20, 20));
    linha->addWidget(ImgOk);
    linha->addWidget(ImgErro);
    linha->addStretch();
    lg->addLayout(linha);
    rotulo(s("Causa:"));
    rotulo(s(t.sCausa));
    rotulo(s("Solução: "));
    rotulo(s(t.sSolucao));
    lblConfigData = rotulo(s(t.sLink), "lblConfigData");
    // This only makes the label look like a link. QLabel has no clicked signal, so the derived
    // classes attach a TCliqueRotulo to it.
    lblConfigData->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblConfigData->setCursor(Qt::PointingHandCursor);
    rotulo(s(t.sDepois));
    btnConfere = new QPushButton(s(t.sBotao), grupo);
    btnConfere->setObjectName(s(t.sNomeBotao));
    btnConfere->setFont(font());
    lg->addWidget(btnConfere);
    lay->addWidget(grupo);
    // Opened only when the setting is known to be wrong.
    MostraResultado(false);
}

// True means the setting is right, the reverse of the problem flag that mostraPar takes in the
// main window.
void TFrmCorrige::MostraResultado(bool bOk)
{
    ImgOk->setVisible(bOk);
    ImgErro->setVisible(!bOk);
}

bool TFrmCorrige::abrePainel(const QList<QStringList>& candidatos)
{
    for (const QStringList& c : candidatos) {
        // findExecutable gives an empty string for a program it cannot find. One that is found but
        // that solta reports as not started is passed over as well, so the next candidate gets its
        // turn.
        const QString programa = QStandardPaths::findExecutable(c.first());
        if (!programa.isEmpty() && m_ajuda.Ambiente().solta(programa, c.mid(1)))
            return true;
    }
    return false;
}

namespace {

// A label that answers a click, as the link labels do.
class TCliqueRotulo : public QObject {
public:
    // The label becomes the filter's parent, so the filter is deleted with it and the callers keep
    // no pointer.
    TCliqueRotulo(QLabel* l, std::function<void()> f) : QObject(l), m_f(std::move(f)) { l->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Acts on the release of any mouse button. Returning true ends the event here, before the
        // label's own handling.
        if (e->type() == QEvent::MouseButtonRelease) {
            m_f();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_f;
};

} // namespace

// TTextos is filled by position. Its fields are all const char*, so two strings in the wrong order
// would still compile and merely show up in the wrong place.
TFrmCorrigiData::TFrmCorrigiData(TAjuda& ajuda, QWidget* parent)
    : TFrmCorrige(ajuda,
                  {"FrmCorrigiData", "FORMATO DE DATA DO WINDOWS INCORRETA", "Formato de data do sistema",
                   "O formato de data do Windows está incompatível com o sistema ZAVOR instalado em seu computador.",
                   "Alterar o formato da data do Windows para DD/MM/AAAA ou DD/MM/YYYY.",
                   "Clique aqui para abrir as configurações  de data do seu computador ",
                   "Após alterar as configurações de data do seu computador, caso o formato de data do sistema continue "
                   "errado, clique no Botão: CONFERIR FORMATO DE DATA DO SISTEMA.",
                   "Conferir formato da data do sistema", "btnconfereData", "ImgDataOk", "ImgDataErro"},
                  parent)
{
    new TCliqueRotulo(lblConfigData, [this] { lblConfigDataClick(); });
    connect(btnConfere, &QPushButton::clicked, this, &TFrmCorrigiData::btnconfereDataClick);
}

void TFrmCorrigiData::lblConfigDataClick()
{
    // The outcome of abrePainel is not looked at: the format is tested at once, whether or not a
    // panel opened, and the button repeats the test later.
    abrePainel(PainelRegional());
    btnconfereDataClick();
}

void TFrmCorrigiData::btnconfereDataClick()
{
    const bool ok = DataCorreta(m_ajuda.Ambiente().formatoData ? m_ajuda.Ambiente().formatoData() : QString());
    MostraResultado(ok);
    // Lets the new picture be painted before the notice takes over. A format that is still wrong
    // gets the error picture without a notice.
    QCoreApplication::processEvents();
    if (ok)
        m_ajuda.Respostas().Aviso(s("Formato da data configurado com sucesso!"), s("Aviso"));
}

TFrmCorrigeResolucao::TFrmCorrigeResolucao(TAjuda& ajuda, QWidget* parent)
    : TFrmCorrige(ajuda,
                  {"FrmCorrigeResolucao", "RESOLUÇÃO DA TELA INCORRETA", "Resolução do sistema",
                   "A resolução da tela do seu computador está menor do que a necessária para visualizar corretamente o "
                   "sistema ZAVOR.",
                   "É necessário alterar a resolução da tela do seu computador para no mínimo: 1024 X 768.",
                   "Clique aqui para abrir as configurações de resolução da tela",
                   "Após alterar as configurações de resolução do seu computador, caso a resolução do sistema continue "
                   "errado, clique no Botão: CONFERIR RESOLUÇÃO DO SISTEMA.",
                   "CONFERIR RESOLUÇÃO DO SISTEMA", "btnconfereResolucao", "ImgMonitOk", "ImgMonitErro"},
                  parent)
{
    new TCliqueRotulo(lblConfigData, [this] { lblConfigDataClick(); });
    connect(btnConfere, &QPushButton::clicked, this, &TFrmCorrigeResolucao::btnconfereResolucaoClick);
}

// Unlike the date window, this one does not test after opening the panel; the user presses the
// button for that.
void TFrmCorrigeResolucao::lblConfigDataClick()
{
    abrePainel(PainelTela());
}

void TFrmCorrigeResolucao::btnconfereResolucaoClick()
{
    // Without a tamanhoTela function a default QSize is tested, whose width and height are both
    // -1.
    const bool ok = TelaCorreta(m_ajuda.Ambiente().tamanhoTela ? m_ajuda.Ambiente().tamanhoTela() : QSize());
    MostraResultado(ok);
    QCoreApplication::processEvents();
    // Both outcomes get a notice here. TCaixas turns the carriage return in the text into a line
    // feed before showing it.
    if (ok)
        m_ajuda.Respostas().Aviso(s("Resolução configurada com sucesso."), s("Informação"));
    else
        m_ajuda.Respostas().Aviso(s("A resolução ainda está incorreta.\rTente ajustar a resolução novamente."), s("Aviso"));
}

} // namespace ZavorHelp
