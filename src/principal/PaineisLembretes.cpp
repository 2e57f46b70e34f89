/*
 * Decides which reminder panels are due and stacks them above the status bar. CalculaAvisos stores
 * the day's findings as flags in the shared TDMPrincipal; Mostra then filters those flags by
 * permissions and settings and raises the panels from the bottom up. CalculaAvisos therefore has
 * to run before Mostra, which also clears flags the user may not see. A resize filter keeps shown
 * panels at their distance from the bar, and their buttons open the matching reminder windows.
 */
#include "principal/PaineisLembretes.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "receivables/Lembretes.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

// How far above the status bar a placed panel's top stands, kept while the window changes size.
constexpr const char* kAcimaDaBarra = "iAcimaDaBarra";

// Follows the area's size so that the panels stay where they were put above the status bar.
class TAncoraPaineis : public QObject {
public:
    // The area becomes the parent, so the filter is deleted along with it and its creator need not
    // keep the pointer.
    TAncoraPaineis(QWidget* area, QWidget* barra, QList<QGroupBox*> paineis)
        : QObject(area), m_area(area), m_barra(barra), m_paineis(std::move(paineis))
    {
        area->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A panel without the property has not been placed by sobe yet and is left alone. Only y
        // is worked out again: with an area 900 high, a bar of 40 and a stored distance of 100,
        // the panel moves to 760.
        if (o == m_area && e->type() == QEvent::Resize)
            for (QGroupBox* p : m_paineis)
                if (!p->isHidden() && p->property(kAcimaDaBarra).isValid())
                    p->move(p->x(), m_area->height() - m_barra->height() - p->property(kAcimaDaBarra).toInt());
        // False lets the area go on to handle its own resize.
        return false;
    }

private:
    QWidget* m_area;
    QWidget* m_barra;
    QList<QGroupBox*> m_paineis;
};

} // namespace

TPaineisLembretes::TPaineisLembretes(TDMPrincipal& principal, QWidget* area, QWidget* barra, QWidget* janela)
    : QObject(area), m_p(principal), m_area(area), m_barra(barra), m_janela(janela)
{
    PopAniver = criaPainel("PopAniver", s("Aniversariantes"), s("Há aniversariantes hoje."), cxButton4, "cxButton4");
    Image1 = cria<QToolButton>(PopAniver, "Image1");
    Image1->setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation));
    Image1->setIconSize(QSize(40, 40));
    Image1->setAutoRaise(true);
    BtnLmbNiver = CriaBotao(PopAniver, "BtnLmbNiver", s("Visualizar"));
    // Item 1 of a panel's layout is the button row that criaPainel adds after the caption row, so
    // the order there must hold. The cast is needed because insertWidget belongs to QBoxLayout,
    // not QLayout.
    static_cast<QBoxLayout*>(PopAniver->layout()->itemAt(1)->layout())->insertWidget(0, Image1);
    PopAniver->layout()->itemAt(1)->layout()->addWidget(BtnLmbNiver);

    PopCtas = criaPainel("PopCtas", s("Financeiro"), s("Contas com vencimento hoje."), cxButton1, "cxButton1");
    BtnLmbCtaPagar = CriaBotao(PopCtas, "BtnLmbCtaPagar", s("Saídas"));
    BtnLmbCtaReceber = CriaBotao(PopCtas, "BtnLmbCtaReceber", s("Entradas"));
    PopCtas->layout()->itemAt(1)->layout()->addWidget(BtnLmbCtaPagar);
    PopCtas->layout()->itemAt(1)->layout()->addWidget(BtnLmbCtaReceber);

    PopUpCart = criaPainel("PopUpCart", s("Carteiras a cobrar"), s("Clientes com pagamento hoje."), cxButton2, "cxButton2");
    BtnLmbCart = CriaBotao(PopUpCart, "BtnLmbCart", s("Visualizar"));
    PopUpCart->layout()->itemAt(1)->layout()->addWidget(BtnLmbCart);

    PopUpRev = criaPainel("PopUpRev", s("Revisões"), s("Revisões a lembrar."), cxButton3, "cxButton3");
    BtnLmbRevisoes = CriaBotao(PopUpRev, "BtnLmbRevisoes", s("Visualizar"));
    PopUpRev->layout()->itemAt(1)->layout()->addWidget(BtnLmbRevisoes);

    connect(BtnLmbNiver, &QPushButton::clicked, this, &TPaineisLembretes::BtnLmbNiverClick);
    connect(Image1, &QToolButton::clicked, this, &TPaineisLembretes::BtnLmbNiverClick);
    connect(BtnLmbCtaPagar, &QPushButton::clicked, this, &TPaineisLembretes::BtnLmbCtaPagarClick);
    connect(BtnLmbCtaReceber, &QPushButton::clicked, this, &TPaineisLembretes::BtnLmbCtaReceberClick);
    connect(BtnLmbCart, &QPushButton::clicked, this, &TPaineisLembretes::BtnLmbCartClick);
    connect(BtnLmbRevisoes, &QPushButton::clicked, this, &TPaineisLembretes::BtnLmbRevisoesClick);
    // The numbers do not follow the order of the panels: cxButton4, not cxButton1, closes
    // PopAniver, the first one built.
    connect(cxButton1, &QPushButton::clicked, PopCtas, &QWidget::hide);
    connect(cxButton2, &QPushButton::clicked, PopUpCart, &QWidget::hide);
    connect(cxButton3, &QPushButton::clicked, PopUpRev, &QWidget::hide);
    connect(cxButton4, &QPushButton::clicked, PopAniver, &QWidget::hide);
    // Made last because the list copies the panel pointers, which are set by the criaPainel calls
    // above.
    new TAncoraPaineis(area, barra, {PopAniver, PopCtas, PopUpCart, PopUpRev});
}

// Returns a hidden panel with a caption row and an empty button row for the caller to fill. fechar
// is a reference to the caller's member, so the close button can be connected once this returns.
QGroupBox* TPaineisLembretes::criaPainel(const char* nome, const QString& titulo, const QString& rotulo, QPushButton*& fechar,
                                         const char* nomeFechar)
{
    auto* p = new QGroupBox(titulo, m_area);
    p->setObjectName(QString::fromLatin1(nome));
    p->setFixedSize(kLargura, kAltura);
    p->setAutoFillBackground(true);
    auto* lay = new QVBoxLayout(p);
    lay->setContentsMargins(6, 2, 6, 6);
    auto* topo = new QHBoxLayout;
    auto* texto = new QLabel(rotulo, p);
    texto->setWordWrap(true);
    topo->addWidget(texto, 1);
    fechar = CriaBotao(p, nomeFechar, s("X"));
    fechar->setFixedWidth(24);
    topo->addWidget(fechar, 0, Qt::AlignTop);
    lay->addLayout(topo);
    lay->addLayout(new QHBoxLayout);
    // An explicit hide keeps the panel down when the area itself is shown, and it makes isHidden
    // true for base and the resize filter.
    p->hide();
    return p;
}

void TPaineisLembretes::CalculaAvisos(const QDate& hoje)
{
    TDMPrincipal& p = m_p;
    TLembretes l(p);
    // Each check has its own catch, so a database error turns off that one reminder and the others
    // are still worked out. Other exceptions pass through.
    const auto conta = [](const std::function<bool()>& f) {
        try {
            return f();
        } catch (const TErroBanco&) {
            return false;
        }
    };
    p.bAniver = conta([&] { return l.TemAniversarianteHoje(hoje); });
    p.bCtaPg = conta([&] { return l.TemSaidaHoje(hoje); });
    p.bCtaRc = conta([&] { return l.TemEntradaHoje(hoje); });
    p.bCtas = p.bCtaPg || p.bCtaRc;
    p.bPgtCart = conta([&] { return l.TemCarteiraHoje(hoje); });
}

// The value 1 is read as blocked. A database error counts as not blocked, so the reminder then
// depends on its flag and setting alone.
bool TPaineisLembretes::bloqueado(int iCodTel)
{
    try {
        return m_p.PermissaoUsuario(m_p.iCodLogado, iCodTel) == 1;
    } catch (const TErroBanco&) {
        return false;
    }
}

// Gives the y on which the next panel rests. With an area 700 high, a bar of 40 and two shown
// panels of 100 each, it is 700 - 40 - 200 = 460. PopUpRev is not counted because nothing is
// stacked on it. isHidden is used rather than isVisible so that panels count even before the main
// window is on screen.
int TPaineisLembretes::base() const
{
    int y = m_area->height() - m_barra->height();
    for (const QGroupBox* painel : {PopAniver, PopCtas, PopUpCart})
        if (!painel->isHidden())
            y -= painel->height();
    return y;
}

void TPaineisLembretes::sobe(QGroupBox* painel, int iTopo, const char* passo)
{
    m_p.RegistraAbertura(QString::fromLatin1(passo));
    // Placed straight in its final place, just above where it starts from: the move a TthreadPopup
    // once handed back to the main thread is made here at once, so no thread is needed.
    const int topo = iTopo - kAltura;
    painel->move(kEsquerda, topo);
    // The distance is stored, not the y, so it stays true when the area's height changes. The
    // filter skips panels that lack it.
    painel->setProperty(kAcimaDaBarra, m_area->height() - m_barra->height() - topo);
    painel->show();
    painel->raise();
}

void TPaineisLembretes::Mostra()
{
    TDMPrincipal& p = m_p;
    // Has to come before the first use of liga, which reads its columns from QryCfgGer.
    p.AbreCfgGer();
    QString sAviIni;
    try {
        // After a database error sAviIni stays empty, which differs from "S", so the birthday
        // panel is not raised.
        sAviIni = TLembretes(p).LeConfig().sAviIni;
    } catch (const TErroBanco&) {
    }
    const auto liga = [&p](const char* coluna) { return Texto::StringToBoolean(p.QryCfgGer.Texto(QString::fromLatin1(coluna))); };

    if (p.bAniver && sAviIni == QStringLiteral("S"))
        sobe(PopAniver, m_area->height() - m_barra->height(), "THREAD ANIVERSARIO");

    if (bloqueado(46))
        p.bPgtCart = false;
    const bool bSemSaidas = bloqueado(39), bSemEntradas = bloqueado(40);
    // One permission is enough to keep bCtas. If outgoings are blocked and only they fall due,
    // bCtas stays true but both button flags end up false, and the check below keeps the panel
    // down.
    if (bSemSaidas && bSemEntradas)
        p.bCtas = false;
    if (p.bCtas && liga("CM_AVI_CTA")) {
        if (bSemSaidas)
            p.bCtaPg = false;
        if (bSemEntradas)
            p.bCtaRc = false;
        BtnLmbCtaPagar->setVisible(p.bCtaPg);
        BtnLmbCtaReceber->setVisible(p.bCtaRc);
        // A panel without a button to press is not raised.
        if (p.bCtaPg || p.bCtaRc)
            sobe(PopCtas, base(), "THREAD CONTAS");
    }
    if (p.bPgtCart && liga("CM_POP_CAR"))
        sobe(PopUpCart, base(), "THREAD CARTEIRA");
    // The stock panel, between the portfolio and the revisions, comes with the stock reminder.
    if (p.bRevisoes && liga("CM_AVI_REV"))
        sobe(PopUpRev, base(), "THREAD REVISOES");
}

void TPaineisLembretes::abre(const QString& classe)
{
    Janelas::AbreModal(classe, m_p, m_janela);
}

void TPaineisLembretes::BtnLmbNiverClick()
{
    PopAniver->hide();
    abre(QStringLiteral("TFrmLmbAniver"));
}

void TPaineisLembretes::BtnLmbCtaPagarClick()
{
    // Unlike the single-subject panels, PopCtas stays up here, so its other button can still be
    // used.
    abre(QStringLiteral("TFrmLmbCtasPg"));
}

void TPaineisLembretes::BtnLmbCtaReceberClick()
{
    abre(QStringLiteral("TFrmLmbCtasRc"));
}

void TPaineisLembretes::BtnLmbCartClick()
{
    // Hidden before the window opens, so the reminder does not stay up behind it.
    PopUpCart->hide();
    abre(QStringLiteral("TFrmLmbPgtCart"));
}

void TPaineisLembretes::BtnLmbRevisoesClick()
{
    PopUpRev->hide();
    abre(QStringLiteral("TFrmLmbRevisao"));
}
