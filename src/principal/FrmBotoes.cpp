/*
 * Builds the launcher's tabs of buttons, popup menus and favourites strip from the action tables,
 * and carries a click on any of them through to the window it opens. The constructor creates the
 * controls once; the rights methods afterwards only show or hide them, and a button whose window
 * is unavailable stays hidden whatever the rights say. Executa receives the clicks of buttons,
 * favourites and menu items and branches on the action's type, with abreJanela and MostraJanela as
 * the usual path. The signed-in user and the codes of the control in use live in TDMPrincipal.
 * DefineBotoes reads those codes to hide the control of a screen already open, and the favourites
 * are rebuilt after the rights because they copy the buttons' state.
 */
#include "principal/FrmBotoes.h"

#include "access/FrmLogon.h"
#include "ui/AcoesLancamento.h"
#include "context/DMPrincipal.h"
#include "ui/FrmFuncoes.h"
#include "principal/FrmPrincipal.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

const char* const kTag = "Tag";         // launcher code or item tag of a table control
const char* const kDisponivel = "disponivel"; // its window (or logic) is in this program

// A launcher button: the picture above its caption, the caption wrapped on two lines so that
// long captions ("Orçamento (não clientes)") keep the buttons narrow.
class TBotaoLancador : public QToolButton {
public:
    explicit TBotaoLancador(QWidget* parent) : QToolButton(parent)
    {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setAutoRaise(true);
        setIconSize(QSize(kIcone, kIcone));
        setCursor(Qt::PointingHandCursor);
        // Tab reaches the button, but a click leaves the keyboard focus where it was.
        setFocusPolicy(Qt::TabFocus);
    }
    static constexpr int kIcone = 32;
    // sizeHint widens in steps of 4, and 12 steps from 70 land exactly on 118. If the step or a
    // limit changes, the last step may pass kLargMax.
    static constexpr int kLargMin = 70;
    static constexpr int kLargMax = 118;

    QSize sizeHint() const override
    {
        // The width follows the caption while the height is fixed at two lines, so all buttons
        // with the same font are equally high. At kLargMax the loop stops even if the caption
        // still needs a third line.
        const QFontMetrics fm(font());
        int largura = kLargMin;
        // The narrowest width at which the caption fits on two lines.
        while (largura < kLargMax && linhas(fm, largura - 2 * kMargem) > 2)
            largura += 4;
        return {largura, altura(fm)};
    }
    // The minimum equals the hint, so a narrow band cannot squeeze the buttons; the scroll area
    // around them scrolls instead.
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Margin, picture, a gap of 3, two text lines and margin: with a line spacing of 15 this is 4
    // + 32 + 3 + 30 + 4 = 73. paintEvent places the picture and the caption by the same numbers,
    // and criaAbas takes the band's height from here, so the three change together.
    static int altura(const QFontMetrics& fm) { return kMargem + kIcone + 3 + 2 * fm.lineSpacing() + kMargem; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The whole button is painted here, without the base class, so a state such as checked
        // would not show unless it were drawn here. The order matters: background, focus frame,
        // picture, caption.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect r = rect();
        const QColor realce = palette().color(QPalette::Highlight);
        const bool sobre = underMouse() && isEnabled();
        if (isDown() || sobre) {
            QColor fundo = realce;
            // Pressed wins over hovered: the same highlight colour is laid on at 70 of 255 instead
            // of 32.
            fundo.setAlpha(isDown() ? 70 : 32);
            p.setPen(Qt::NoPen);
            p.setBrush(fundo);
            p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        }
        if (hasFocus()) {
            QColor borda = realce;
            borda.setAlpha(150);
            p.setPen(QPen(borda, 1));
            p.setBrush(Qt::NoBrush);
            // The half-pixel inset centres the one-pixel pen on whole pixels; on the bare
            // rectangle the antialiased line would blur over two and be cut at the edge.
            p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        }
        const QIcon::Mode modo = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap px = icon().pixmap(iconSize(), devicePixelRatioF(), modo);
        // QRect::center rounds down for an even width, which the + 1 makes up for: at width 70 the
        // centre is 34, the picture starts at 34 - 16 + 1 = 19 and ends with 19 pixels left on the
        // other side.
        p.drawPixmap(QPoint(r.center().x() - kIcone / 2 + 1, kMargem), px);
        const QRect texto(kMargem, kMargem + kIcone + 3, r.width() - 2 * kMargem, r.height() - kIcone - 3 - 2 * kMargem);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // Lines break between words, not inside "E-mails".
        p.drawText(texto, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, textoQuebra());
    }

private:
    static constexpr int kMargem = 4;
    // U+2011 is the non-breaking hyphen. Both linhas and paintEvent use this text, so the wrapping
    // that was measured is the wrapping that is painted.
    QString textoQuebra() const { return QString(text()).replace(QLatin1Char('-'), QChar(0x2011)); }
    int linhas(const QFontMetrics& fm, int largura) const
    {
        // The height of 1000 is only room to wrap in; the result is the height really used. With a
        // line spacing of 15, a height of 30 gives two lines.
        const QRect b = fm.boundingRect(QRect(0, 0, largura, 1000), Qt::AlignHCenter | Qt::TextWordWrap, textoQuebra());
        // A word wider than the button counts as too many lines too.
        for (const QString& palavra : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(palavra) > largura)
                return 99;
        return qMax(1, b.height() / qMax(1, fm.lineSpacing()));
    }
};

// The tab codes by index with their accent colours.
struct TAbaVisual {
    const char* componente;
    const char* codigo;
    QColor cor;
};
const QList<TAbaVisual>& abasVisuais()
{
    // The position is the key: criaAbas pairs entry i with entry i of TDMPrincipal::AbasPrincipais
    // through at(i), so a tab added or moved there needs the same change here.
    static const QList<TAbaVisual> a{
        {"cxTabSheet1", "CLI", QColor(0x1e, 0x6f, 0xc9)},  {"Vendas", "VND", QColor(0x2e, 0x8b, 0x57)},
        {"cxTabSheet3", "OFC", QColor(0xe0, 0x7b, 0x1a)},  {"cxTabSheet7", "CXA", QColor(0x00, 0x89, 0x7b)},
        {"Produtos", "PRO", QColor(0x7b, 0x3f, 0xa0)},     {"cxTabSheet5", "FUN", QColor(0x39, 0x49, 0xab)},
        {"cxTabSheet6", "FOR", QColor(0x79, 0x55, 0x48)},  {"cxTabSheet8", "FIN", QColor(0x2e, 0x7d, 0x32)},
        {"cxTabSheet9", "ADM", QColor(0x54, 0x6e, 0x7a)},  {"cxTabSheet11", "", QColor(0xf5, 0xa6, 0x23)},
    };
    return a;
}

// The symbol drawn on each button's picture.
QString simbolo(const QString& nome)
{
    static const QHash<QString, QString> s{
        {"btnCadcli", "☺"},        {"BtnCadVec", "✇"},       {"btnMaladireta", "✉"},   {"BtnHistcli", "☰"},
        {"Btnimpr", "▤"},          {"BtnReciboAvulso", "✍"}, {"BtnPagtoCli", "$"},     {"BtnOrc", "✎"},
        {"BtnBalcao", "$"},        {"btnCtrOrcVenda", "☰"},  {"btnCtrEntregas", "➜"},  {"BtnDevVnd", "↺"},
        {"BtnOrcSv", "✎"},         {"BtnOrcAvulso", "✍"},    {"BtnCtrOrcSv", "☰"},     {"BtnOS", "⚒"},
        {"BtnListVec", "⌛"},       {"BtnDevOficina", "↺"},   {"BtnCadSv", "⚙"},        {"BtnRelatSv", "▤"},
        {"btnGnv", "♨"},           {"BtnCaixa", "$"},        {"BtnCadCaixa", "✚"},     {"btnCtrCxa", "⇄"},
        {"BtnCorrecoesCxa", "✎"},  {"BtnConfigCaixa", "⚙"},  {"BtnConfigTEF", "⚙"},  {"btnExtratoDeCaixa", "▤"}, {"BtnCadProd", "❖"},
        {"btnCurvaABC", "◔"},      {"BtnPedido", "☰"},       {"btnEtrNF", "⬇"},        {"BtnDevProd", "↺"},
        {"BtnLocInterna", "⚑"},    {"btnMontKit", "▣"},      {"BtnPesquisar", "⚲"},    {"BtnConsHie", "☷"},
        {"BtnCtrReqProd", "☰"},    {"BtnImportar", "⇩"},     {"BtnCadfun", "☺"},       {"btnvale", "$"},
        {"btnbcohoras", "⌚"},      {"BtnLancFalta", "✖"},    {"BtnCadLancFolha", "✚"}, {"btnPagamento", "▤"},
        {"btnFolhaPagto", "$"},    {"BtnCtrPgtFun", "☰"},    {"BtnHistFun", "⌛"},      {"btnAgenda", "▦"},
        {"btnCadFornec", "⌂"},     {"btnMaladirfor", "✉"},   {"BtnCadSeg", "☂"},       {"BtnCadTransp", "➜"},
        {"btnCtrFornec", "☰"},     {"btnFluxoCX", "⇄"},      {"BtnMovFinanc", "⇅"},    {"BtnContas", "✎"},
        {"BtnTransf", "⇆"},        {"btnPrevisoes", "☀"},    {"BtnCadFin", "✚"},       {"BtnRelatFin", "▤"},
        {"BnLucros", "▲"},         {"BtnCtrFin", "☰"},       {"btnEstatistica", "◔"},  {"BtnCadAuto", "⌂"},
        {"btnLembrets", "⚑"},      {"btnCtrNotas", "▤"},     {"btnSPED", "⚖"},         {"btnSintegra", "⚖"},
        {"BtnCtrEmails", "✉"},     {"BtnCtrSms", "☎"},       {"btnBackup", "♻"},       {"BtnCadUsr", "☺"},
        {"BtnUsrLog", "☻"},        {"BtnConfiguracoes", "⚙"}, {"btnLocAdm", "⚒"},      {"btnManual", "?"},
        {"btncontrato", "✍"},
    };
    // A name not in the table gives an empty string, on which icone falls back to the caption's
    // first letter.
    return s.value(nome);
}

// A rounded tile in the tab's colour with the button's symbol; the caption's first letter where
// the font lacks the symbol.
QIcon icone(const QString& nome, const QString& titulo, const QColor& cor)
{
    // Twice the 32 pixels at which the buttons show it, so the picture stays sharp on a screen
    // with a device pixel ratio of 2.
    constexpr int lado = 64;
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, lado);
    g.setColorAt(0, cor.lighter(125));
    g.setColorAt(1, cor.darker(110));
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(2, 2, lado - 4, lado - 4), 14, 14);
    p.fillPath(caminho, g);
    QString s = simbolo(nome);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(36);
    f.setBold(true);
    // The empty test comes first because at(0) needs a character. One QChar is enough for the
    // symbols in simbolo; a symbol outside Unicode's basic plane takes two and would need another
    // test.
    if (s.isEmpty() || !QFontMetrics(f).inFont(s.at(0)))
        s = titulo.trimmed().left(1).toUpper();
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, s);
    // The painter has to release the pixmap before the icon takes its copy.
    p.end();
    return QIcon(px);
}

// The button starts hidden; AjustaBtnsAba or MostraLogOff brings it up later. An empty title gives
// a button with the picture alone.
QToolButton* botaoDeJanela(QWidget* pai, const char* nome, const QString& titulo, QStyle::StandardPixmap figura)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(titulo);
    b->setIcon(pai->style()->standardIcon(figura));
    b->setToolButtonStyle(titulo.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->hide();
    return b;
}

int tagDe(const QObject* o)
{
    // A null object or one without the property gives 0. The rights methods touch only buttons
    // with a code above 0, so 0 also means outside the user's rights.
    return o ? o->property(kTag).toInt() : 0;
}

} // namespace

TFrmBotoes::TFrmBotoes(TDMPrincipal& principal, QWidget* parent, bool bEncaixado)
    : QDialog(parent), m_p(principal), m_encaixado(bEncaixado)
{
    setObjectName(QStringLiteral("FrmBotoes"));
    setWindowTitle(QStringLiteral("ACESSO DO SISTEMA"));
    if (bEncaixado) {
        // A QDialog is a window of its own by default, even with a parent; Qt::Widget makes it lie
        // inside the parent like any other control.
        setWindowFlags(Qt::Widget);
        // As high as its buttons; the main window's picture and name take the rest.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }
    bReacesso = false;

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    pgControlPrinc = new QTabWidget(this);
    pgControlPrinc->setObjectName(QStringLiteral("pgControlPrinc"));
    pgControlPrinc->setUsesScrollButtons(true);
    pgControlPrinc->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // A flat strip of tabs over a light band of buttons; the current tab is underlined.
    pgControlPrinc->setStyleSheet(QStringLiteral(
        "QTabWidget::pane { border: none; border-top: 1px solid #c8cdd5; border-bottom: 1px solid #c8cdd5;"
        " background: #fbfbfc; }"
        "QTabBar::tab { padding: 5px 12px 6px 12px; margin: 0; border: none; border-bottom: 3px solid transparent;"
        " background: transparent; color: #3c4450; }"
        "QTabBar::tab:selected { color: #15569c; border-bottom: 3px solid #1e6fc9; }"
        "QTabBar::tab:hover:!selected { background: #e6ebf2; }"
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    lay->addWidget(pgControlPrinc);

    auto* canto = new QWidget(pgControlPrinc);
    auto* layCanto = new QHBoxLayout(canto);
    layCanto->setContentsMargins(0, 0, 4, 0);
    layCanto->setSpacing(2);
    BtnLogOff = botaoDeJanela(canto, "BtnLogOff", QStringLiteral("Logoff"), QStyle::SP_BrowserReload);
    btnMinimizar = botaoDeJanela(canto, "btnMinimizar", QString(), QStyle::SP_TitleBarMinButton);
    BtnFechar = botaoDeJanela(canto, "BtnFechar", QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);
    layCanto->addWidget(BtnLogOff);
    layCanto->addWidget(btnMinimizar);
    layCanto->addWidget(BtnFechar);
    pgControlPrinc->setCornerWidget(canto, Qt::TopRightCorner);
    connect(BtnLogOff, &QToolButton::clicked, this, &TFrmBotoes::BtnLogOffClick);
    connect(btnMinimizar, &QToolButton::clicked, this, &TFrmBotoes::btnMinimizarClick);
    connect(BtnFechar, &QToolButton::clicked, this, &TFrmBotoes::BtnFecharClick);

    criaMenus();
    criaAbas();

    // The timer repeats by default, but TimerHotBarTimer stops it first, so each start gives one
    // rebuild of the favourites half a second later.
    TimerHotBar = new QTimer(this);
    TimerHotBar->setObjectName(QStringLiteral("TimerHotBar"));
    TimerHotBar->setInterval(500);
    connect(TimerHotBar, &QTimer::timeout, this, &TFrmBotoes::TimerHotBarTimer);

    Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    connect(Action1, &QAction::triggered, this, &TFrmBotoes::Action1Execute);

    // The layout's active page.
    pgControlPrinc->setCurrentIndex(8);
    if (!bEncaixado)
        resize(980, sizeHint().height());
}

TFrmBotoes::~TFrmBotoes() = default;

void TFrmBotoes::criaAbas()
{
    const auto& abas = TDMPrincipal::AbasPrincipais();
    for (int i = 0; i < abas.size(); ++i) {
        // Needs an entry in abasVisuais for every tab; at() does not accept an index past the end.
        const TAbaVisual& v = abasVisuais().at(i);
        auto* pagina = new QWidget(pgControlPrinc);
        pagina->setObjectName(QString::fromLatin1(v.componente));
        // The page is stored before the favourites tab is skipped, so a position in m_abas equals
        // the tab index. Aba and the assignments after the loop depend on that.
        m_abas << pagina;
        // The favourites page needs this layout too: CriaAcessoRapido fetches it with an unchecked
        // cast and adds its panel there.
        auto* layPagina = new QVBoxLayout(pagina);
        layPagina->setContentsMargins(0, 0, 0, 0);
        pgControlPrinc->addTab(pagina, abas.at(i).titulo);
        if (abas.at(i).codigo.isEmpty())
            continue; // "Favoritos": its strip comes from CriaAcessoRapido

        // The buttons side by side in the tab's fixed order: a hidden button leaves no gap.
        auto* rolagem = new QScrollArea(pagina);
        rolagem->setFrameShape(QFrame::NoFrame);
        // The strip fills the band when there is room, and keeps its minimum width when there is
        // not, which brings up the horizontal scroll bar.
        rolagem->setWidgetResizable(true);
        rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* faixa = new QWidget(rolagem);
        faixa->setObjectName(pagina->objectName() + QStringLiteral("Faixa"));
        auto* layFaixa = new QHBoxLayout(faixa);
        layFaixa->setContentsMargins(2, 2, 2, 2);
        layFaixa->setSpacing(1);
        // The click handlers keep these pointers, so the action table has to outlive the buttons.
        for (const TAcaoLancamento* a : AcoesLancamento::DaAba(abas.at(i).codigo)) {
            auto* b = new TBotaoLancador(faixa);
            b->setObjectName(a->nome);
            b->setText(a->titulo);
            b->setProperty(kTag, a->codigo);
            b->setIcon(icone(a->nome, a->titulo, v.cor));
            const bool disponivel = a->Disponivel();
            // Kept on the button because mostra reads it at each later change of rights, without
            // going back to the action.
            b->setProperty(kDisponivel, disponivel);
            b->setVisible(disponivel);
            connect(b, &QToolButton::clicked, this, [this, a, b] { Executa(*a, b); });
            // Centred in the band: the room kept for a scroll bar splits above and below.
            layFaixa->addWidget(b, 0, Qt::AlignVCenter);
            // Botao finds the button by this name, so names have to be unique across the tabs; a
            // second one would take the first one's place in the map.
            m_botoes.insert(a->nome, b);
        }
        layFaixa->addStretch(1);
        rolagem->setWidget(faixa);
        // The 4 is the strip's top and bottom margin of 2 each. A button 73 high gives a band of
        // 77, plus the height of the scroll bar.
        const int altura = TBotaoLancador::altura(QFontMetrics(font())) + 4;
        // Room for the scroll bar that a narrow screen brings up.
        rolagem->setFixedHeight(altura + rolagem->horizontalScrollBar()->sizeHint().height());
        layPagina->addWidget(rolagem);
    }
    // These members are names for fixed positions, so the tab table must have ten entries in this
    // order.
    cxTabSheet1 = m_abas.at(0);
    Vendas = m_abas.at(1);
    cxTabSheet3 = m_abas.at(2);
    cxTabSheet7 = m_abas.at(3);
    Produtos = m_abas.at(4);
    cxTabSheet5 = m_abas.at(5);
    cxTabSheet6 = m_abas.at(6);
    cxTabSheet8 = m_abas.at(7);
    cxTabSheet9 = m_abas.at(8);
    cxTabSheet11 = m_abas.at(9);
}

void TFrmBotoes::criaMenus()
{
    for (const QString& nome : AcoesLancamento::Menus()) {
        auto* menu = new QMenu(this);
        menu->setObjectName(nome);
        QHash<QString, QMenu*> submenus; // by their path in this menu
        // A separator asked for by the item that opens a new submenu goes before that submenu.
        const auto submenu = [&](const QString& caminho, bool bSepara) {
            // An empty path leaves the loop untouched and returns the menu itself, with the
            // separator still to be placed by the caller.
            QMenu* m = menu;
            QString percorrido;
            for (const QString& parte : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
                percorrido += QLatin1Char('/') + parte;
                // The reference points into the hash: a path not seen before starts as null, and
                // assigning sub below stores the new submenu for the next item with the same path.
                QMenu*& sub = submenus[percorrido];
                if (!sub) {
                    // percorrido carries a leading slash, hence the + 1. For "A/B" it is "/A"
                    // first (2 against 4, no separator), then "/A/B" (4 against 4), so the
                    // separator goes before B and not before A. If B already exists, the request
                    // is returned unspent and the separator goes inside B, before the item.
                    if (bSepara && percorrido.size() == caminho.size() + 1) {
                        m->addSeparator();
                        bSepara = false;
                    }
                    sub = m->addMenu(parte);
                }
                m = sub;
            }
            return std::pair{m, bSepara};
        };
        // An item whose window is not in this program is not added.
        for (const TAcaoLancamento* a : AcoesLancamento::DoMenu(nome)) {
            // The test comes before the submenu is looked up, so a submenu is not created for
            // unavailable items alone.
            if (!a->Disponivel())
                continue;
            const auto [onde, bSepara] = submenu(a->sSubmenu, a->bSeparadorAntes);
            if (bSepara)
                onde->addSeparator();
            auto* item = onde->addAction(a->titulo);
            item->setObjectName(a->nome);
            item->setProperty(kTag, a->codigo);
            connect(item, &QAction::triggered, this, [this, a, item, menu] {
                menu->hide();
                Executa(*a, item);
            });
        }
        m_menus.insert(nome, menu);
    }
}

QToolButton* TFrmBotoes::Botao(const QString& nome) const
{
    // Null for a name without a button; mostra accepts that, while other callers have to test it
    // or rely on the name being in the table.
    return m_botoes.value(nome);
}

QMenu* TFrmBotoes::Menu(const QString& nome) const
{
    return m_menus.value(nome);
}

QAction* TFrmBotoes::ItemMenu(const QString& menu, const QString& nome) const
{
    // Items of a submenu are found as well: its actions are the submenu's children.
    if (QMenu* m = Menu(menu))
        return m->findChild<QAction*>(nome);
    return nullptr;
}

QWidget* TFrmBotoes::Aba(const QString& codigo) const
{
    const auto& abas = TDMPrincipal::AbasPrincipais();
    for (int i = 0; i < abas.size(); ++i)
        if (abas.at(i).codigo == codigo)
            return m_abas.value(i);
    return nullptr;
}

QWidget* TFrmBotoes::JanelaPrincipal() const
{
    // The window is looked up by object name at each call, so there is no pointer to go stale. The
    // result is null while no such window exists, and the callers test for that.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPrincipal"))
            return w;
    return nullptr;
}

void TFrmBotoes::mostra(QToolButton* b, bool visivel)
{
    // Every change of a button by rights goes through here: the user's right and the window's
    // availability must both hold. A right can therefore not bring up a button whose window is
    // unavailable.
    if (b)
        b->setVisible(visivel && b->property(kDisponivel).toBool());
}

void TFrmBotoes::DesativaBotoes()
{
    // The buttons are hidden, not greyed. Those without a code above 0 are not governed by the
    // rights rows and keep their state.
    for (QToolButton* b : std::as_const(m_botoes))
        if (tagDe(b) > 0)
            mostra(b, false);
}

void TFrmBotoes::ProcuraBotao(int tag, bool visivel)
{
    // There is no stop at the first match, so all buttons sharing a code change together, on
    // whichever tab they are.
    for (QToolButton* b : std::as_const(m_botoes))
        if (tagDe(b) == tag)
            mostra(b, visivel);
}

int TFrmBotoes::PermissoesAba(int iUsuario, const QString& sAba)
{
    return m_p.PermissoesAba(iUsuario, sAba);
}

void TFrmBotoes::DesativaAbas(int iUsuario)
{
    const QList<bool> visiveis = m_p.DesativaAbas(iUsuario);
    // Bounded by the shorter of the two lists, so a difference in length leaves the remaining tabs
    // as they are.
    for (int i = 0; i < visiveis.size() && i < pgControlPrinc->count(); ++i)
        pgControlPrinc->setTabVisible(i, visiveis.at(i));
}

void TFrmBotoes::DireitosBotoes(int iUsuario)
{
    bool temLinhas = false;
    const QList<TLancador::TDireitoBotao> direitos = TLancador(m_p).DireitosBotoes(iUsuario, &temLinhas);
    if (temLinhas) {
        // Everything is hidden first, so a button without a row stays hidden. With rows for 12
        // (visible) and 15 (not visible), only the buttons coded 12 come back, along with those
        // that carry no code.
        DesativaBotoes();
    } else {
        // A user without rights rows sees every button, also those the previous user could not.
        for (QToolButton* b : std::as_const(m_botoes))
            if (tagDe(b) > 0)
                mostra(b, true);
    }
    for (const TLancador::TDireitoBotao& d : direitos)
        ProcuraBotao(d.iCodSis, d.bVisivel);
}

void TFrmBotoes::AplicaUsuario()
{
    // When there is neither a positive user code nor the state of nobody logged in, the buttons
    // keep their visibility here. AjustaBtnsAba has to come last, because it sets "BtnUsrLog" over
    // the result of the rights rows.
    if (m_p.iCodLogado > 0) {
        DireitosBotoes(m_p.iCodLogado);
        DesativaAbas(m_p.iCodUsr);
    } else if (TLancador(m_p).NinguemLogado()) {
        DesativaBotoes();
    }
    AjustaBtnsAba();
}

void TFrmBotoes::AjustaBtnsAba()
{
    const bool ninguem = TLancador(m_p).NinguemLogado();
    // "Usuário Atual" has nothing to show for the built-in user.
    mostra(Botao(QStringLiteral("BtnUsrLog")), m_p.iCodLogado != -1);
    if (m_p.iCodLogado > 0) {
        DesativaAbas(m_p.iCodLogado);
    } else if (ninguem) {
        // After a logoff whose logon was not completed no area is open until someone signs in.
        for (int i = 0; i < kAbaFavoritos; ++i)
            pgControlPrinc->setTabVisible(i, false);
    }
    if (QWidget* principal = JanelaPrincipal())
        for (const char* nome : {"btnenviasugest", "BitBtn3", "Btnpesq", "BtnFundo"})
            if (auto* w = principal->findChild<QWidget*>(QString::fromLatin1(nome)))
                w->show();
    if (m_p.iCodLogado > 0 || ninguem) {
        // Shown with nobody signed in as well, since this button is the way from the launcher back
        // to the logon window.
        BtnLogOff->show();
        // At exactly 768 pixels high the main window has no title bar: its exits are here.
        auto* principal = qobject_cast<TfrmPrincipal*>(JanelaPrincipal());
        if (principal && principal->bMostraSair) {
            BtnFechar->show();
            btnMinimizar->show();
        }
    }
}

void TFrmBotoes::CriaAcessoRapido()
{
    // The panel is rebuilt from nothing: deleting it takes its buttons, layout and connections
    // along. It must run after the rights are applied, because it reads which buttons are hidden,
    // and not directly from a click on one of its own buttons, which would be deleted during their
    // own signal.
    delete PanelHotBar;
    PanelHotBar = new QWidget(cxTabSheet11);
    PanelHotBar->setObjectName(QStringLiteral("PanelHotBar"));
    // A light 3D face, between the window's colour and the light edge of buttons.
    QPalette cor = PanelHotBar->palette();
    const QColor janela = cor.color(QPalette::Window), luz = cor.color(QPalette::Light);
    // The mean of each channel, in whole numbers: 240 and 255 give 247.
    cor.setColor(QPalette::Window, QColor((janela.red() + luz.red()) / 2, (janela.green() + luz.green()) / 2,
                                          (janela.blue() + luz.blue()) / 2));
    PanelHotBar->setPalette(cor);
    PanelHotBar->setAutoFillBackground(true);
    auto* lay = new QHBoxLayout(PanelHotBar);
    lay->setContentsMargins(3, 3, 3, 3);
    lay->setSpacing(1);
    // The action table must contain "btnCadcli": its button lends the picture and the font.
    QToolButton* fonte = Botao(QStringLiteral("btnCadcli"));

    auto* personalizar = new TBotaoLancador(PanelHotBar);
    personalizar->setText(QStringLiteral("Personalizar"));
    personalizar->setIcon(fonte->icon());
    personalizar->setFont(fonte->font());
    // The favourites editor belongs with its own window.
    personalizar->setVisible(Janelas::Existe(QStringLiteral("TFrmHotBar")));
    connect(personalizar, &QToolButton::clicked, this, &TFrmBotoes::ConfigHotBarClick);
    lay->addWidget(personalizar);

    TLancador lancador(m_p);
    const QStringList favoritos = lancador.NinguemLogado() ? QStringList() : lancador.Favoritos(m_p.iCodLogado);
    for (const QString& nome : favoritos) {
        // The outer loop runs over the favourites, so the strip keeps the user's order and not the
        // table's. Names are compared without regard to case, and menu items are passed over.
        for (const TAcaoLancamento& a : AcoesLancamento::Tabela()) {
            if (a.EhItem() || a.nome.compare(nome, Qt::CaseInsensitive) != 0)
                continue;
            // isHidden is asked, not isVisible: a button on a tab that is not current is not
            // visible either, although the user has the right to it.
            QToolButton* origem = Botao(a.nome);
            // A button the user's rights hide gives no favourite.
            if (!origem || origem->isHidden())
                continue;
            auto* copia = new TBotaoLancador(PanelHotBar);
            copia->setFont(origem->font());
            copia->setText(origem->text());
            copia->setIcon(origem->icon());
            copia->setEnabled(origem->isEnabled());
            // No launcher code: an opener started here records 0.
            const TAcaoLancamento* acao = &a;
            // The copy is passed as the sender and has no code, so tagDe gives 0 for it.
            // DefineBotoes acts on codes above 0 only and therefore hides no button for a screen
            // opened from a favourite.
            connect(copia, &QToolButton::clicked, this, [this, acao, copia] { Executa(*acao, copia); });
            lay->addWidget(copia);
        }
    }
    lay->addStretch(1);
    auto* layAba = static_cast<QVBoxLayout*>(cxTabSheet11->layout());
    layAba->addWidget(PanelHotBar);
}

void TFrmBotoes::ConfigHotBarClick()
{
    QApplication::processEvents();
    QPointer<QDialog> editor = Janelas::Cria(QStringLiteral("TFrmHotBar"), m_p, this);
    if (!editor)
        return;
    // The QPointer turns null if the dialog is destroyed while it runs, so this deletion cannot
    // hit it twice.
    const auto libera = qScopeGuard([&] { delete editor.data(); });
    editor->setProperty("iCodUsr", m_p.iCodLogado);
    editor->exec();
    // The rebuild is put off because this code runs inside the click of "Personalizar", a button
    // that CriaAcessoRapido deletes. It starts whatever exec returned, so closing the editor
    // without a choice rebuilds the strip too.
    TimerHotBar->start();
}

void TFrmBotoes::TimerHotBarTimer()
{
    TimerHotBar->stop();
    CriaAcessoRapido();
}

void TFrmBotoes::DefineBotoes()
{
    // Prepares the launcher for use as a popup, with Esc allowed to close it. The order counts:
    // rights first, then the hiding of the open screen's control, then the favourites, which so
    // leave that button out as well. BtnLogOff is hidden at the end because AjustaBtnsAba shows
    // it.
    bEsc = true;
    TLancador lancador(m_p);
    if (m_p.iCodLogado > 0)
        DireitosBotoes(m_p.iCodLogado);
    else if (lancador.NinguemLogado())
        DesativaBotoes();
    // The control of the screen already open is hidden, so it is not opened twice: the first
    // match in component order, buttons before menu items.
    if (m_p.iTagBtn > 0 || m_p.iTagMenu > 0) {
        // A value of 0 or -50 means that no control is in use. With iTagBtn 30 and iTagMenu -50,
        // the first button coded 30 is hidden and the loop ends; at most one control is hidden per
        // call.
        for (const TAcaoLancamento& a : AcoesLancamento::Tabela()) {
            if (!a.EhItem() && m_p.iTagBtn > 0 && a.codigo == m_p.iTagBtn) {
                Botao(a.nome)->hide();
                break;
            }
            if (a.EhItem() && m_p.iTagMenu > 0 && a.codigo == m_p.iTagMenu) {
                if (QAction* item = ItemMenu(a.menu, a.nome)) {
                    item->setVisible(false);
                    break;
                }
            }
        }
    }
    if (m_p.iCodLogado > 0)
        DesativaAbas(m_p.iCodLogado);
    AjustaBtnsAba();
    CriaAcessoRapido();
    BtnLogOff->hide();
    pgControlPrinc->setCurrentIndex(kAbaFavoritos);
}

void TFrmBotoes::MsgSemCaixa()
{
    m_p.Mensagens().Informacao(AcoesLancamento::kSemCaixa, QStringLiteral("Informação"));
}

void TFrmBotoes::MostraLogOff()
{
    BtnLogOff->show();
}

void TFrmBotoes::BtnLogOffClick()
{
    // The user is cleared before the logon window opens, so leaving it without signing in ends
    // with nobody logged in and not with the previous user.
    m_p.iCodLogado = -1;
    m_p.sLogado = QStringLiteral("LOGOFF");
    m_p.bAdm = false;
    m_p.iCodUsr = -1;
    m_p.iCodCxaSel = -1;
    // The re-access shortcut is refused while the logon window is open.
    m_p.bHotBar = true;
    const auto libera = qScopeGuard([this] { m_p.bHotBar = false; });
    {
        // The inner block destroys the logon window before the state is read and the favourites
        // are rebuilt.
        TFrmLogon logon(m_p, this, this);
        logon.exec();
    }
    // Nobody signed in: the previous user's screens do not stay open to whoever comes.
    if (TLancador(m_p).NinguemLogado())
        AplicaUsuario();
    CriaAcessoRapido();
}

void TFrmBotoes::BtnFecharClick()
{
    if (QWidget* principal = JanelaPrincipal())
        principal->close();
}

void TFrmBotoes::btnMinimizarClick()
{
    if (QWidget* principal = JanelaPrincipal())
        principal->showMinimized();
}

void TFrmBotoes::Action1Execute()
{
    // bEsc is set by DefineBotoes, so a launcher that was not prepared as a popup ignores the
    // request.
    if (bEsc)
        reject();
}

void TFrmBotoes::keyPressEvent(QKeyEvent* e)
{
    // Esc closes the re-access popup only; the docked launcher stays.
    if (e->key() == Qt::Key_Escape) {
        Action1Execute();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- openers ---------------------------------------------------------------------------------

bool TFrmBotoes::autorizaDialogo(int iCodTel)
{
    return m_p.FP1 ? m_p.FP1->TemAutorizacao(iCodTel) : m_p.TemAutorizacao(iCodTel);
}

void TFrmBotoes::Executa(const TAcaoLancamento& acao, QObject* sender)
{
    switch (acao.tipo) {
    case TTipoAcao::Popup:
        mostraPopup(acao, acao.menu);
        break;
    case TTipoAcao::Proprio:
        executaProprio(acao, sender);
        break;
    case TTipoAcao::Especial:
        abreManual(acao);
        break;
    case TTipoAcao::Botao:
    case TTipoAcao::Menu:
        abreJanela(acao, sender);
        break;
    }
}

void TFrmBotoes::mostraPopup(const TAcaoLancamento& acao, const QString& nomeMenu)
{
    QMenu* menu = Menu(nomeMenu);
    if (!menu)
        return;
    TLancador lancador(m_p);
    // Item rights are read again at every popup, so a change shows at once.
    for (QAction* item : menu->findChildren<QAction*>()) {
        const TAcaoLancamento* a = AcoesLancamento::ProcuraItem(nomeMenu, item->objectName());
        if (!a)
            continue;
        TDireitoItem tipo = a->direito;
        int tela = a->tela;
        // The button that opens the menu can replace an item's rule, so one menu may be judged
        // differently under different buttons. If an item is listed twice, the last entry counts.
        for (const TDireitoMenu& d : acao.direitosItens)
            if (d.item == a->nome) {
                tipo = d.tipo;
                tela = d.tela;
            }
        // An item with any other kind of right keeps its present state.
        if (tipo == TDireitoItem::PorLinha) {
            item->setEnabled(lancador.PermitidoPorLinha(tela));
        } else if (tipo == TDireitoItem::PorDialogo) {
            item->setEnabled(true);
            if (!autorizaDialogo(tela))
                item->setEnabled(false);
        }
    }
    // popup returns at once, so the caller does not wait for a choice; the item chosen later
    // reaches Executa through its own triggered signal.
    menu->popup(QCursor::pos());
}

bool TFrmBotoes::precondicao(const TAcaoLancamento& acao)
{
    IMensagens& msg = m_p.Mensagens();
    const QString aviso = QStringLiteral("Aviso");
    // True means that the window may open. The checks run from the till, through the server-only
    // rule, to the records required, and the first that fails shows its message and ends the test.
    if (acao.bSemCaixa && m_p.bSemCaixa) {
        MsgSemCaixa();
        return false;
    }
    // The text is both the switch and the message: an empty one means that the action runs on any
    // machine.
    if (!acao.sSoServidor.isEmpty() && m_p.bEstacao) {
        if (acao.bSoServidorErro)
            msg.Erro(acao.sSoServidor, aviso);
        else
            msg.Informacao(acao.sSoServidor, aviso);
        return false;
    }
    TLancador lancador(m_p);
    auto semProduto = [&](bool bPedido) {
        // The result is false even when the user agrees: the product window opens in place of the
        // one asked for, which has to be clicked again. Clicking the button, instead of opening
        // the window directly, runs that action's own checks, and a hidden button counts as no
        // right.
        if (msg.Pergunta(AcoesLancamento::TextoSemProduto(bPedido), QStringLiteral("Pergunta"))) {
            QToolButton* cadastro = Botao(QStringLiteral("BtnCadProd"));
            if (cadastro && !cadastro->isHidden())
                cadastro->click();
            else
                msg.Informacao(QStringLiteral("Cadastro de produtos não disponível para o usuário logado."), aviso);
        }
        return false;
    };
    switch (acao.precondicao) {
    case TPrecondicao::Nenhuma:
        return true;
    case TPrecondicao::ProdutoVenda:
    case TPrecondicao::ProdutoPedido:
        // The question is asked only when the count is 0, because || stops at a true left side.
        // The flag passed selects the wording for orders.
        return lancador.ContaProdutosAtivos() > 0 || semProduto(acao.precondicao == TPrecondicao::ProdutoPedido);
    case TPrecondicao::ProdutoKit:
        return lancador.MenorProduto() > 0 || semProduto(false);
    case TPrecondicao::Profissional:
        if (lancador.ContaFuncionarios() > 0)
            return true;
        msg.Informacao(QStringLiteral("Necessário cadastrar um funcionário antes de utilizar essa função."), aviso);
        return false;
    case TPrecondicao::Fornecedor:
        if (lancador.ContaFornecedores() > 0)
            return true;
        msg.Informacao(QStringLiteral("Antes de acessar essa janela é necessário cadastrar um fornecedor."), aviso);
        return false;
    case TPrecondicao::UsuarioLogado:
        if (m_p.iCodLogado > 0)
            return true;
        msg.Informacao(QStringLiteral("Nenhum usuário logado."), aviso);
        return false;
    }
    return true;
}

void TFrmBotoes::abreJanela(const TAcaoLancamento& acao, QObject* sender)
{
    // The steps run from refusal to effect: right, precondition, detour through the menu, the
    // action's antes. A return up to that point has disabled nothing and does not run depois.
    if (acao.telaAoClicar > 0 && !autorizaDialogo(acao.telaAoClicar))
        return;
    if (!precondicao(acao))
        return;
    // "Movimentos de Caixas" offers the old control too while the old table has rows.
    if (acao.tipo == TTipoAcao::Botao && !acao.menu.isEmpty() && TLancador(m_p).ContaMovCaixaAntigo() > 0) {
        mostraPopup(acao, acao.menu);
        return;
    }
    TContextoAbertura contexto{m_p, *this, nullptr};
    if (acao.antes && !acao.antes(contexto))
        return;
    // Created only after antes has agreed, so depois runs only for an opening that went ahead.
    // Guards run in reverse order: the windows are enabled again first, then depois runs, with no
    // window in the context because it has been deleted by then.
    const auto depois = qScopeGuard([&] {
        contexto.janela = nullptr;
        if (acao.depois)
            acao.depois(contexto);
    });
    // A QPointer, because the main window could be destroyed during the modal loop and is used
    // again afterwards.
    QPointer<QWidget> principal = JanelaPrincipal();
    if (acao.bDesativaPrincipal) {
        if (principal)
            principal->setEnabled(false);
        setEnabled(false);
    }
    const auto reativa = qScopeGuard([&] {
        if (!acao.bDesativaPrincipal)
            return;
        if (principal)
            principal->setEnabled(true);
        setEnabled(true);
    });
    auto abre = [&] {
        QPointer<QDialog> janela = Janelas::Cria(acao.classe, m_p, this);
        if (!janela)
            return;
        // MostraJanela deletes the window as well, after which the QPointer is null and this does
        // nothing. The guard matters when prepara throws before MostraJanela is reached.
        const auto libera = qScopeGuard([&] { delete janela.data(); });
        // The launcher is disabled by now, and a dialog created as its child takes over that
        // state, so it would open without accepting input.
        if (acao.bDesativaPrincipal)
            janela->setEnabled(true);
        contexto.janela = janela;
        if (acao.prepara)
            acao.prepara(contexto);
        MostraJanela(acao, sender, janela);
    };
    // Without bIgnoraErros an exception goes on to the caller. In both cases the guards delete the
    // window, enable the main window again and run depois.
    if (!acao.bIgnoraErros) {
        abre();
        return;
    }
    try {
        abre();
    } catch (...) {
        // This window's errors are not the user's concern: nothing is shown.
    }
}

int TFrmBotoes::MostraJanela(const TAcaoLancamento& acao, QObject* sender, QDialog* janela)
{
    // Takes over the window: it is deleted on return, also when exec throws, and the caller must
    // not use it afterwards.
    QPointer<QDialog> j(janela);
    const auto libera = qScopeGuard([&] { delete j.data(); });
    if (!j)
        return QDialog::Rejected;
    const bool item = acao.EhItem();
    const bool registra = !acao.bSemCodigo;
    if (registra) {
        if (item) {
            // Records the control in use for as long as the window is open. An item coded 210 with
            // no button joined to it gives iTagMenu 210 and iTagBtn -50; with iTagBtnJunto 35,
            // iTagBtn is 35 instead.
            m_p.iTagMenu = tagDe(sender);
            m_p.iTagBtn = acao.iTagBtnJunto ? acao.iTagBtnJunto : -50;
        } else {
            m_p.iTagMenu = acao.iTagMenuJunto ? acao.iTagMenuJunto : -50;
            m_p.iTagBtn = tagDe(sender);
        }
    }
    // Runs before the window is deleted, since guards end in reverse order. Only the codes set for
    // this opening are reset: after a plain button that is iTagBtn, while iTagMenu was already put
    // to -50 above. An action with bSemCodigo leaves both as it found them.
    const auto zera = qScopeGuard([&] {
        if (!registra)
            return;
        if (item || acao.iTagMenuJunto)
            m_p.iTagMenu = -50;
        if (!item || acao.iTagBtnJunto)
            m_p.iTagBtn = -50;
    });
    return j->exec();
}

void TFrmBotoes::executaProprio(const TAcaoLancamento& acao, QObject* sender)
{
    // This path runs none of abreJanela's checks, hooks or code recording; the launcher registered
    // under the action's name has to see to what it needs.
    TLancamento lancamento{m_p, *this, acao, sender};
    Janelas::ExecutaLancador(acao.nome, lancamento);
}

void TFrmBotoes::abreManual(const TAcaoLancamento& acao)
{
    // "MenuItem5" opens the step-by-step page; any other action sent here opens the video lessons.
    const bool passoAPasso = acao.nome == QLatin1String("MenuItem5");
    // The maker's web address is a setting; only the path is the program's.
    const QUrl url = Instalacao::PaginaDoSite(passoAPasso ? QStringLiteral("/passoapasso/passoapasso.php")
                                                          : QStringLiteral("/video-aula/video-aulas.asp"));
    // The message below appears both when the address is not valid and when the desktop reports
    // that it could not open it.
    if (url.isValid() && QDesktopServices::openUrl(url))
        return;
    m_p.Mensagens().Informacao(passoAPasso ? QStringLiteral("Não foi possível abrir o manual passo-a-passo.")
                                           : QStringLiteral("Não foi possível abrir o manual online."),
                               QStringLiteral("Aviso"));
}

