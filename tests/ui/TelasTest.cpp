// What every window gets from the application object (ui/Aplicacao.h, ui/RegrasDeTela.h)
// and how the registered windows look on a 1024 x 768 screen: the wheel over a list, number or
// date box that has no focus scrolls the form instead of changing the box; grid columns are as
// wide as their titles; Qt's own texts are in Portuguese; the large windows are maximised only
// as the main window's minimise button allows, and stay so; the program draws with its own fonts,
// whatever families the code names and whatever the machine holds besides; and in every
// registered window, on every page, no caption, button text, list entry, tab or column title is
// cut, and no word the program once showed misspelt is shown; a click in an empty masked box puts
// the caret at the mask's start.
//
// QUELLOX_TELAS=<folder> saves a picture of each window and page there, to look at.
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/Fontes.h"
#include "support/FixturaHistCli.h"
#include "support/Janela.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

QString u8tela(const char* t) { return QString::fromUtf8(t); }

// ---- the wheel ----

// One notch of the wheel (downwards) over the middle of the box, delivered as the window system
// delivers it: to the widget under the pointer, passed on to the parents while nobody takes it.
void RodaSobre(QWidget* caixa)
{
    const QPoint meio = caixa->rect().center();
    QWidget* sob = caixa->childAt(meio);
    if (!sob)
        sob = caixa;
    const QPoint local = sob->mapFrom(caixa, meio);
    QWheelEvent e(local, sob->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Straight to notify: sendEvent would mark it as the program's own, which Qt never passes on.
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(sob, &e);
}

// A form taller than its scroll area with a list, a number and a date at its top, and an edit.
struct TFormulario {
    QWidget janela;
    QScrollArea* area = nullptr;
    QLineEdit* edit = nullptr;
    QComboBox* lista = nullptr;
    QSpinBox* numero = nullptr;
    QDateEdit* data = nullptr;

    TFormulario()
    {
        auto* lay = new QVBoxLayout(&janela);
        area = new QScrollArea(&janela);
        lay->addWidget(area);
        auto* conteudo = new QWidget;
        auto* lc = new QVBoxLayout(conteudo);
        edit = new QLineEdit(conteudo);
        lista = new QComboBox(conteudo);
        lista->addItems({u8tela("Claro"), u8tela("Oi"), u8tela("Tim"), u8tela("Vivo")});
        numero = new QSpinBox(conteudo);
        numero->setRange(0, 10);
        numero->setValue(5);
        data = new QDateEdit(QDate(2024, 6, 15), conteudo);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, lista, numero, data})
            lc->addWidget(w);
        lc->addStretch();
        conteudo->setMinimumHeight(2000);
        area->setWidget(conteudo);
        area->setWidgetResizable(true);
        janela.resize(300, 300);
        janela.show();
        QApplication::setActiveWindow(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    int rolagem() const { return area->verticalScrollBar()->value(); }
    QString valor(QWidget* w) const
    {
        if (w == lista)
            return lista->currentText();
        return static_cast<QAbstractSpinBox*>(w)->text();
    }
};

TEST(RegrasDeTela, TheWheelOverAnUnfocusedBoxScrollsTheFormAndLeavesTheBox)
{
    TFormulario f;
    for (QWidget* caixa : std::initializer_list<QWidget*>{f.lista, f.numero, f.data}) {
        SCOPED_TRACE(caixa->metaObject()->className());
        f.edit->setFocus();
        f.area->verticalScrollBar()->setValue(0);
        const QString antes = f.valor(caixa);
        RodaSobre(caixa);
        EXPECT_EQ(f.valor(caixa), antes);
        EXPECT_GT(f.rolagem(), 0) << "the wheel did not reach the scroll area";
        // Nor did the wheel give it the focus, which would let the next notch change it.
        EXPECT_TRUE(f.edit->hasFocus());
        RodaSobre(caixa);
        EXPECT_EQ(f.valor(caixa), antes);
    }
}

TEST(RegrasDeTela, TheWheelOverTheFocusedBoxChangesItAsUsual)
{
    TFormulario f;
    for (QWidget* caixa : std::initializer_list<QWidget*>{f.lista, f.numero, f.data}) {
        SCOPED_TRACE(caixa->metaObject()->className());
        caixa->setFocus();
        ASSERT_TRUE(caixa->hasFocus());
        f.area->verticalScrollBar()->setValue(0);
        const QString antes = f.valor(caixa);
        RodaSobre(caixa);
        EXPECT_NE(f.valor(caixa), antes);
        EXPECT_EQ(f.rolagem(), 0);
    }
}

TEST(RegrasDeTela, ClickAndTabStillFocusTheBoxes)
{
    TFormulario f;
    for (QWidget* caixa : std::initializer_list<QWidget*>{f.lista, f.numero, f.data})
        EXPECT_EQ(caixa->focusPolicy(), Qt::StrongFocus) << caixa->metaObject()->className();
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_Tab);
    EXPECT_TRUE(f.lista->hasFocus());
}

// ---- masks ----

// A click anywhere in a masked box that holds nothing typed puts the caret at the mask's start,
// so the digits fill the mask from its first place; in a box already typed into, the caret goes
// where the click fell.
TEST(RegrasDeTela, AClickInAnEmptyMaskPutsTheCaretAtItsStart)
{
    const struct {
        const char* mascara;
        const char* digitado;
        const char* mostrado;
    } casos[] = {
        {"99999-999;_", "01310100", "01310-100"},
        {"(99)#9999-9999;_", "11933334444", "(11)93333-4444"},
        {"99.999.999/9999-99;_", "11222333000181", "11.222.333/0001-81"},
        {"99/99/9999;_", "31122024", "31/12/2024"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mascara);
        QWidget janela;
        auto* e = new QLineEdit(&janela);
        e->setInputMask(QString::fromLatin1(c.mascara));
        e->setGeometry(0, 0, 300, 30);
        janela.show();
        // At the right-hand end, past every place of the mask.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        EXPECT_EQ(e->cursorPosition(), 0);
        QTest::keyClicks(e, QString::fromLatin1(c.digitado));
        EXPECT_EQ(e->displayText(), QString::fromLatin1(c.mostrado));
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        EXPECT_EQ(e->cursorPosition(), int(e->displayText().size()));
    }
}

// ---- grid titles ----

QStandardItemModel* modeloDeTitulos(QObject* dono, const QStringList& titulos)
{
    auto* m = new QStandardItemModel(3, titulos.size(), dono);
    m->setHorizontalHeaderLabels(titulos);
    return m;
}

// The width the header's style gives a column to show its whole title.
int LarguraDoTitulo(QHeaderView* h, const QString& titulo)
{
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.text = titulo;
    return h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width();
}

TEST(Grades, EveryGridShownHasItsColumnsAsWideAsTheirTitlesAfterEachReload)
{
    QTableView grade;
    grade.horizontalHeader()->setDefaultSectionSize(40);
    const QStringList titulos{u8tela("Razão Social/Nome"), u8tela("Fantasia/Apelido"), u8tela("Cód.")};
    grade.setModel(modeloDeTitulos(&grade, titulos));
    grade.resize(300, 200);
    grade.show();
    QCoreApplication::processEvents();
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_GE(grade.columnWidth(c), LarguraDoTitulo(grade.horizontalHeader(), titulos[c])) << titulos[c].toStdString();
    // Another model in its place, with a longer title: its columns too.
    auto* outro = modeloDeTitulos(&grade, {u8tela("Desconto Máximo\nServiços %"), u8tela("Contribuinte ICMS")});
    grade.setModel(outro);
    grade.hide();
    grade.show();
    QCoreApplication::processEvents();
    EXPECT_GE(grade.columnWidth(0), LarguraDoTitulo(grade.horizontalHeader(), outro->headerData(0, Qt::Horizontal).toString()));
    outro->setHorizontalHeaderLabels({u8tela("A"), u8tela("Descrição completa do produto vendido")});
    EXPECT_GE(grade.columnWidth(1), LarguraDoTitulo(grade.horizontalHeader(), u8tela("Descrição completa do produto vendido")));
}

TEST(Grades, TheWideColumnTakesTheRoomLeftButNeverLessThanItsTitle)
{
    QTableView grade;
    const QStringList titulos{u8tela("Qtde."), u8tela("Descrição"), u8tela("Fornecedor"), u8tela("Nr. NF")};
    grade.setModel(modeloDeTitulos(&grade, titulos));
    LarguraPelosTitulos(&grade, u8tela("Descrição"));
    grade.resize(700, 200);
    grade.show();
    QCoreApplication::processEvents();
    const auto outras = [&] { return grade.columnWidth(0) + grade.columnWidth(2) + grade.columnWidth(3); };
    EXPECT_EQ(grade.columnWidth(1), grade.viewport()->width() - outras());
    // Too narrow for the others and the wide one: the grid scrolls, the title stays whole.
    grade.resize(200, 200);
    QCoreApplication::processEvents();
    EXPECT_GE(grade.columnWidth(1), LarguraDoTitulo(grade.horizontalHeader(), u8tela("Descrição")));
    grade.resize(900, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(grade.columnWidth(1), grade.viewport()->width() - outras());
}

// ---- Qt's own texts ----

TEST(Aplicacao, QtsOwnTextsAreInPortuguese)
{
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text(), u8tela("Cancelar"));
    EXPECT_NE(caixa.button(QDialogButtonBox::Open)->text(), u8tela("&Open"));
}

// ---- the registered windows at 1024 x 768 ----

// What a maximised window has of a 1024 x 768 screen, below its title bar and the desktop's panel.
const QSize kTela(1024, 700);

// The windows that ask to be maximised as they show.
const char* const kMaximizadas[] = {"TFrmNovoCadcli",   "TFrmNovoCadProd", "TFrmCadsv",        "TFrmOs",
                                    "TFrmBuscaCliente", "TFrmCadVecCli",   "TFrmSelecionaCli", "TFrmRelatMktCli"};

// While it lives, any modal window that opens over `janela` (a question, a finder the window
// opens by itself) is closed, so the window under test can be looked at.
class TFechaOutras {
public:
    explicit TFechaOutras(QWidget* janela)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, janela] {
            ++m_voltas;
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d != janela)
                d->reject();
        });
        m_timer.start(10);
    }
    // Returns once the closer has looked again (twice: a look already under way when the wait
    // began is not enough), for what a close queued for later.
    bool AguardaVez()
    {
        const int inicio = m_voltas;
        return QTest::qWaitFor([&] { return m_voltas >= inicio + 2; }, 10000);
    }

private:
    QTimer m_timer;
    int m_voltas = 0;
};

TEST(Telas, PrevineFormHideLeavesAMaximisedWindowMaximised)
{
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    QWidget w;
    w.showMaximized();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    dm.FormTratado = nullptr;
    dm.PrevineFormHide();
    EXPECT_EQ(dm.FormTratado, &w);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isMaximized());
}

// The large windows ask to be maximised; that happens only while the main window shows its own
// minimise button, which the running program keeps hidden, so they open at their own size.
TEST(Telas, TheLargeWindowsAreMaximisedOnlyWhileTheMainWindowShowsItsMinimiseButton)
{
    TTesteBanco b;
    QWidget principal;
    principal.setObjectName(QStringLiteral("frmPrincipal"));
    auto* minimizar = new QPushButton(&principal);
    minimizar->setObjectName(QStringLiteral("btnMinimizar"));
    principal.show();
    for (const bool bBotaoVisivel : {false, true}) {
        minimizar->setVisible(bBotaoVisivel);
        for (const char* classe : kMaximizadas) {
            SCOPED_TRACE(std::string(classe) + (bBotaoVisivel ? " with the button" : " without it"));
            std::unique_ptr<QDialog> j;
            QDialog* w = MostraJanela<QDialog>(j, QString::fromLatin1(classe), *b.dm);
            ASSERT_NE(w, nullptr);
            TFechaOutras fecha(w);
            QCoreApplication::processEvents();
            EXPECT_EQ(w->isMaximized(), bBotaoVisivel);
            if (bBotaoVisivel) {
                // Another window comes forward and goes; the window is active again, still maximised.
                {
                    QWidget outra;
                    outra.show();
                    QApplication::setActiveWindow(&outra);
                    QCoreApplication::processEvents();
                }
                QApplication::setActiveWindow(w);
                QCoreApplication::processEvents();
                EXPECT_TRUE(w->isMaximized());
            }
            w->hide();
        }
    }
}

QString NomeDoControle(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

// The text shown without mnemonic marks; lines as they break.
int LarguraDoTexto(const QWidget* w, const QString& texto)
{
    return w->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::TextShowMnemonic, texto).width();
}

// What of the control is cut, or nothing: its text wider than its room, or the control running
// past the side of what holds it (a page wider than its scroll area).
QString TextoCortado(QWidget* w, QString& texto)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        texto = l->text();
        if (texto.isEmpty())
            return {};
        if (l->wordWrap() ? l->heightForWidth(l->width()) > l->height() : l->sizeHint().width() > l->width())
            return QStringLiteral("wants %1 x %2, has %3 x %4")
                .arg(l->sizeHint().width())
                .arg(l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height())
                .arg(l->width())
                .arg(l->height());
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        // Not its size hint: the style wants 80 pixels of any button with a text, "..." too.
        texto = b->text();
        if (texto.isEmpty())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = texto;
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        if (b->menu())
            opt.features |= QStyleOptionButton::HasMenu;
        const int tem = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
        int quer = LarguraDoTexto(b, texto) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        if (b->menu())
            quer += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
        if (quer > tem)
            return QStringLiteral("wants %1, has %2").arg(quer).arg(tem);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        texto = b->text();
        if (texto.isEmpty())
            return {};
        if (b->sizeHint().width() > b->width())
            return QStringLiteral("wants %1, has %2").arg(b->sizeHint().width()).arg(b->width());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Every entry of a fixed list; what is typed in an editable one.
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        const int tem = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        QStringList entradas{c->currentText()};
        for (int i = 0; i < c->count() && !c->isEditable(); ++i)
            entradas << c->itemText(i);
        for (const QString& e : entradas)
            if (c->fontMetrics().horizontalAdvance(e) > tem) {
                texto = e;
                return QStringLiteral("wants %1, has %2").arg(c->fontMetrics().horizontalAdvance(e)).arg(tem);
            }
        texto = c->currentText();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A disabled box stands for a caption ("REQUER GRUPO SELECIONADO"); the boxes of lists
        // and number boxes are seen through their owners.
        if (e->isEnabled() || e->text().isEmpty() || qobject_cast<QComboBox*>(e->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            return {};
        texto = e->text();
        QStyleOptionFrame opt;
        opt.initFrom(e);
        const int tem = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width();
        const int quer = e->fontMetrics().horizontalAdvance(texto) + 4;
        if (quer > tem)
            return QStringLiteral("wants %1, has %2").arg(quer).arg(tem);
    } else if (auto* t = qobject_cast<QTabBar*>(w)) {
        texto = t->tabText(t->count() - 1);
        // Tabs on the left or right edge are laid out down the bar.
        const bool bVertical = t->shape() == QTabBar::RoundedWest || t->shape() == QTabBar::RoundedEast ||
                               t->shape() == QTabBar::TriangularWest || t->shape() == QTabBar::TriangularEast;
        const int quer = bVertical ? t->sizeHint().height() : t->sizeHint().width();
        const int tem = bVertical ? t->height() : t->width();
        if (quer > tem)
            return QStringLiteral("tabs want %1, have %2").arg(quer).arg(tem);
    } else {
        return {};
    }
    for (QWidget* a = w->parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget()) {
        const int x = w->mapTo(a, QPoint(0, 0)).x();
        if (x < 0 || x + w->width() > a->width())
            return QStringLiteral("runs past %1 (%2..%3 of %4)").arg(NomeDoControle(a)).arg(x).arg(x + w->width()).arg(a->width());
    }
    return {};
}

// The column titles of a grid that its columns cut.
QStringList TitulosCortados(QTableView* g)
{
    QStringList r;
    QHeaderView* h = g->horizontalHeader();
    if (!g->model() || h->isHidden())
        return r;
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
        if (!h->isSectionHidden(c) && LarguraDoTitulo(h, titulo) > h->sectionSize(c))
            r << QStringLiteral("%1: column '%2' wants %3, has %4").arg(NomeDoControle(g), titulo).arg(LarguraDoTitulo(h, titulo)).arg(h->sectionSize(c));
    }
    return r;
}

// The texts of a grid's rows that their columns cut (the first rows, as they first show): the
// width the item view draws, its text margins on both sides, against the column's.
QStringList CelulasCortadas(QTableView* g)
{
    QStringList r;
    if (!g->model())
        return r;
    const int margens = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        for (int l = 0; l < qMin(g->model()->rowCount(), 40); ++l) {
            const QModelIndex i = g->model()->index(l, c);
            const QString texto = i.data(Qt::DisplayRole).toString();
            if (texto.isEmpty() || texto.contains(QLatin1Char('\n')))
                continue;
            const QVariant fonte = i.data(Qt::FontRole);
            const QFontMetrics fm(fonte.isValid() ? fonte.value<QFont>() : g->font());
            const int quer = fm.horizontalAdvance(texto) + margens;
            if (quer > g->columnWidth(c)) {
                r << QStringLiteral("%1: cell '%2' wants %3, has %4").arg(NomeDoControle(g), texto).arg(quer).arg(g->columnWidth(c));
                break;
            }
        }
    }
    return r;
}

// The window's title against its width: the title bar keeps about 100 px for its icon, its
// buttons and margins, and the title needs the rest, in the window's font made bold as title
// bars draw it. A window that shows nothing (opacity 0) shows no title either.
QString TituloCortado(const QWidget* janela)
{
    QFont negrito = janela->font();
    negrito.setBold(true);
    const int quer = QFontMetrics(negrito).horizontalAdvance(janela->windowTitle()) + 100;
    if (janela->windowTitle().isEmpty() || janela->windowOpacity() == 0.0 || quer <= janela->width())
        return {};
    return QStringLiteral("title '%1' wants %2, has %3").arg(janela->windowTitle()).arg(quer).arg(janela->width());
}

// What is cut among the controls seen now.
void ExaminaTela(QWidget* janela, QStringList& problemas)
{
    if (const QString t = TituloCortado(janela); !t.isEmpty() && !problemas.contains(t))
        problemas << t;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* g = qobject_cast<QTableView*>(w)) {
            for (const QString& p : TitulosCortados(g) + CelulasCortadas(g))
                if (!problemas.contains(p))
                    problemas << p;
            continue;
        }
        QString texto;
        const QString falta = TextoCortado(w, texto);
        const QString p = QStringLiteral("%1 '%2': %3").arg(NomeDoControle(w), texto, falta);
        if (!falta.isEmpty() && !problemas.contains(p))
            problemas << p;
    }
}

// Brings the page forward through every stack (tab pages) it sits in.
void MostraPaginaDaAba(QWidget* pagina)
{
    for (QWidget *filho = pagina, *pai = pagina->parentWidget(); pai; filho = pai, pai = pai->parentWidget())
        if (auto* pilha = qobject_cast<QStackedWidget*>(pai))
            pilha->setCurrentWidget(filho);
    QCoreApplication::processEvents();
}

// ---- the program's fonts ----

TEST(Fontes, TheProgramsFontsAreInstalled)
{
    ASSERT_TRUE(FontesDoPrograma());
}

// The tests draw with a font set of their own: the program's three families and nothing else the
// machine holds, whatever answers a glyph or a family elsewhere (Qt lists its generic names too).
TEST(Fontes, TheTestsDrawWithTheProgramsFamiliesAlone)
{
    ASSERT_TRUE(FontesDoPrograma());
    QStringList familias = QFontDatabase::families();
    for (const char* generica : {"Sans Serif", "Serif", "Monospace"})
        familias.removeAll(QString::fromLatin1(generica));
    familias.sort();
    EXPECT_EQ(familias, (QStringList{QString::fromLatin1(TAplicacao::kFamiliaMono), QString::fromLatin1(TAplicacao::kFamiliaSans),
                                     QString::fromLatin1(TAplicacao::kFamiliaSerif)}));
}

// The application font, at the size the windows were laid out for, and the families the windows,
// the report layouts and the stored headers name, as Qt resolves them for a window.
TEST(Fontes, EveryNamedFamilyDrawsWithTheProgramsOwn)
{
    ASSERT_TRUE(FontesDoPrograma());
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QString::fromLatin1(TAplicacao::kFamiliaSans));
    EXPECT_EQ(QApplication::font().pointSize(), TAplicacao::kPontosFonte);
    const struct {
        const char* nome;
        const char* familia;
    } casos[] = {
        {"Arial", TAplicacao::kFamiliaSans},          {"Tahoma", TAplicacao::kFamiliaSans},
        {"Verdana", TAplicacao::kFamiliaSans},        {"MS Sans Serif", TAplicacao::kFamiliaSans},
        {"Times New Roman", TAplicacao::kFamiliaSerif}, {"Courier New", TAplicacao::kFamiliaMono},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.nome))).family(), QString::fromLatin1(c.familia)) << c.nome;
        EXPECT_EQ(TAplicacao::Familia(QString::fromLatin1(c.nome)), QString::fromLatin1(c.familia)) << c.nome;
    }
    EXPECT_EQ(TAplicacao::Familia(QStringLiteral("Wingdings")), QStringLiteral("Wingdings"));
}

// On a machine without them the program still starts, with Qt's own choice and a warning naming
// the package, and a test that needs them fails saying what to install: this test program run
// again over a font configuration that holds no font at all.
TEST(Fontes, WithoutThemTheProgramRunsOnAndTheTestsSayWhatIsMissing)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString conf = pasta.filePath(QStringLiteral("fonts.conf"));
    {
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n  <cachedir>" +
                pasta.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir>\n</fontconfig>\n");
    }
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(ambiente);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Fontes.TheProgramsFontsAreInstalled")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erros.toStdString();
    EXPECT_NE(p.exitCode(), 0) << saida.toStdString();
    const QString falta = QStringLiteral("faltam as fontes do programa %1, %2, %3 (pacote Debian %4")
                              .arg(QString::fromLatin1(TAplicacao::kFamiliaSans), QString::fromLatin1(TAplicacao::kFamiliaSerif),
                                   QString::fromLatin1(TAplicacao::kFamiliaMono), QString::fromLatin1(TAplicacao::kPacoteFontes));
    EXPECT_TRUE(saida.contains(falta)) << saida.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("fontes não instaladas (pacote %1)").arg(QString::fromLatin1(TAplicacao::kPacoteFontes))))
        << erros.toStdString();
}

// Every registered window as its opener makes it, shown, questions it asks by itself closed:
// `ajusta` runs once it is up, `olha` then and again after each page of its tabs comes forward
// (pagina 0, 1, ...). The number of windows seen.
int PercorreJanelas(TDMPrincipal& dm, const std::function<void(const QString& classe, QDialog* j)>& ajusta,
                    const std::function<void(const QString& classe, QDialog* j, int pagina)>& olha)
{
    int vistas = 0;
    for (const QString& classe : Janelas::Classes()) {
        std::unique_ptr<QDialog> j = Janelas::CriaModal(classe, dm, nullptr);
        EXPECT_NE(j, nullptr) << classe.toStdString();
        if (!j)
            continue;
        TFechaOutras fecha(j.get());
        j->show();
        QCoreApplication::processEvents();
        ajusta(classe, j.get());
        olha(classe, j.get(), 0);
        int pagina = 0;
        for (QTabWidget* abas : j->findChildren<QTabWidget*>())
            for (int i = 0; i < abas->count(); ++i) {
                MostraPaginaDaAba(abas->widget(i));
                olha(classe, j.get(), ++pagina);
            }
        ++vistas;
        j->hide();
    }
    return vistas;
}

TEST(Telas, NothingIsCutInAnyRegisteredWindowAt1024x768)
{
    // Window sizes hang on the widths of the font.
    ASSERT_TRUE(FontesDoPrograma());
    TTesteBanco b;
    const QString pasta = qEnvironmentVariable("QUELLOX_TELAS");
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
    QStringList problemas;
    const auto ajusta = [&](const QString& classe, QDialog* j) {
        // Maximised: the whole screen; otherwise its own size, as far as the screen goes.
        const QSize tamanho = j->isMaximized() ? kTela : j->size().boundedTo(kTela);
        j->setWindowState(Qt::WindowNoState);
        j->resize(tamanho);
        QCoreApplication::processEvents();
        if (j->size() != tamanho)
            problemas << QStringLiteral("%1: needs %2 x %3 of a %4 x %5 screen")
                             .arg(classe)
                             .arg(j->width())
                             .arg(j->height())
                             .arg(tamanho.width())
                             .arg(tamanho.height());
    };
    const auto olha = [&](const QString& classe, QDialog* j, int pagina) {
        QStringList daJanela;
        ExaminaTela(j, daJanela);
        for (const QString& p : daJanela)
            if (!problemas.contains(classe + QStringLiteral(": ") + p))
                problemas << classe + QStringLiteral(": ") + p;
        if (!pasta.isEmpty())
            j->grab().save(pagina == 0 ? QStringLiteral("%1/%2.png").arg(pasta, classe)
                                       : QStringLiteral("%1/%2_%3.png").arg(pasta, classe).arg(pagina));
    };
    EXPECT_GT(PercorreJanelas(*b.dm, ajusta, olha), 50);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

// A dialog shown narrower than its title, also one of fixed size, is widened to it, and again
// when its title grows while it shows; a window that shows nothing keeps its size.
TEST(RegrasDeTela, ADialogIsAsWideAsItsTitleAlsoWhenTheTitleChanges)
{
    ASSERT_TRUE(FontesDoPrograma());
    const QString longo = u8tela("INUTILIZAR NÚMEROS DE NF-E NA RECEITA");
    for (const bool bFixo : {false, true}) {
        SCOPED_TRACE(bFixo ? "fixed size" : "free size");
        QDialog d;
        d.setWindowTitle(longo);
        if (bFixo)
            d.setFixedSize(150, 100);
        else
            d.resize(150, 100);
        d.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(TituloCortado(&d), QString());
        d.setWindowTitle(longo + u8tela(" E NO SISTEMA DA LOJA"));
        QCoreApplication::processEvents();
        EXPECT_EQ(TituloCortado(&d), QString());
        EXPECT_EQ(d.height(), 100);
    }
    QDialog invisivel;
    invisivel.setWindowTitle(longo);
    invisivel.setWindowOpacity(0);
    invisivel.resize(1, 1);
    invisivel.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(invisivel.width(), 1);
}

// What Qt warns of while the walk runs: a window's own fault (a control or connection named
// wrongly, a layout given twice, a query on a closed connection), not the offscreen platform's.
QStringList& avisosQt()
{
    static QStringList avisos;
    return avisos;
}
QtMessageHandler& tratadorAnterior()
{
    static QtMessageHandler anterior = nullptr;
    return anterior;
}
void guardaAvisoQt(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtWarningMsg || tipo == QtCriticalMsg || tipo == QtFatalMsg) {
        static const QStringList kDaPlataforma{QStringLiteral("This plugin does not support"), QStringLiteral("QPainter::"),
                                               QStringLiteral("propagateSizeHints"), QStringLiteral("QFont::"),
                                               QStringLiteral("QWindowsWindow"), QStringLiteral("QXcb")};
        bool daPlataforma = false;
        for (const QString& p : kDaPlataforma)
            daPlataforma = daPlataforma || texto.contains(p);
        if (!daPlataforma)
            avisosQt() << texto;
    }
    if (tratadorAnterior())
        tratadorAnterior()(tipo, contexto, texto);
}

// The windows still up once the one under test has closed: a modal it left open, or a window it
// opened by itself and did not close.
QStringList JanelasQueFicaram(const QDialog* janela)
{
    QStringList r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != janela && w->isVisible() && (qobject_cast<QDialog*>(w) || w->isModal()))
            r << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    return r;
}

// Every registered window, made as its opener makes it, shown, each page of its tabs brought
// forward and closed as the user closes it: none crashes, none leaves a window up after it, and
// Qt warns of nothing. Twice: on a new shop's database, and with a customer, an order and a sale
// handed over to the windows that take one (the keys their openers set).
TEST(Telas, EveryRegisteredWindowOpensAndClosesCleanly)
{
    for (const bool bComRegistro : {false, true}) {
        TTesteBanco b;
        Janelas::Propriedades registro;
        if (bComRegistro) {
            FixturaHistCli::Cliente(*b.dm);
            FixturaHistCli::Ordem(*b.dm, 901, 1, QStringLiteral("AB"), QDate::currentDate(), QDate(), 150);
            FixturaHistCli::Peca(*b.dm, 911, 901);
            FixturaHistCli::Servico(*b.dm, 921, 901);
            FixturaHistCli::Venda(*b.dm, 902, 1, QStringLiteral("AB"), QDateTime::currentDateTime(), 80);
            FixturaHistCli::Item(*b.dm, 931, 902);
            const int cli = FixturaHistCli::kCliente;
            registro = {{"iCodCli", cli}, {"icodCli", cli}, {"iCodcli", cli}, {"iCodOS", 901}, {"iCodOs", 901},
                        {"icodOS", 901},  {"iCodVnd", 902}, {"iCodvnd", 902}, {"icodVnd", 902}};
        }
        QStringList problemas;
        avisosQt().clear();
        tratadorAnterior() = qInstallMessageHandler(guardaAvisoQt);
        const auto anota = [&](const QString& classe, const QString& quando) {
            for (const QString& a : std::exchange(avisosQt(), {}))
                problemas << QStringLiteral("%1 (%2): %3").arg(classe, quando, a);
        };
        int vistas = 0;
        for (const QString& classe : Janelas::Classes()) {
            std::unique_ptr<QDialog> j = Janelas::CriaModal(classe, *b.dm, nullptr, registro);
            anota(classe, QStringLiteral("made"));
            if (!j) {
                problemas << classe + QStringLiteral(": not made");
                continue;
            }
            {
                TFechaOutras fecha(j.get());
                j->show();
                QCoreApplication::processEvents();
                for (QTabWidget* abas : j->findChildren<QTabWidget*>())
                    for (int i = 0; i < abas->count(); ++i)
                        MostraPaginaDaAba(abas->widget(i));
                anota(classe, QStringLiteral("shown"));
                j->close();
                EXPECT_TRUE(fecha.AguardaVez()) << classe.toStdString(); // the closer's turn, for what closing asks
                j->hide();
                QCoreApplication::processEvents();
            }
            anota(classe, QStringLiteral("closed"));
            for (const QString& ficou : JanelasQueFicaram(j.get()))
                problemas << classe + QStringLiteral(": left up: ") + ficou;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != j.get() && w->isVisible() && qobject_cast<QDialog*>(w))
                    w->hide();
            ++vistas;
        }
        qInstallMessageHandler(tratadorAnterior());
        EXPECT_GT(vistas, 50);
        EXPECT_TRUE(problemas.isEmpty()) << (bComRegistro ? "with a record:\n" : "new shop:\n")
                                         << problemas.join(QLatin1Char('\n')).toStdString();
    }
}

// Every window the program's code opens by a class name written in it is registered, so none of
// those openers can end in the notice that the function is not available. The code is read, not
// a list typed here: a window renamed or left unregistered fails this test.
TEST(Telas, EveryWindowTheCodeOpensByNameIsRegistered)
{
    // Openers that look for a window the program cannot have and, without it, go on without it.
    const QStringList semJanela{
        QStringLiteral("TFrmTemLeitora"), // the fingerprint reader's device library has no Linux counterpart
    };
    const QRegularExpression chamada(QStringLiteral(
        R"re(Janelas::(?:Cria|CriaModal|AbreModal|AbreModalEsmaecido|Existe)\(\s*(?:QStringLiteral|s|QString::fromLatin1|QLatin1String)\("(T\w+)")re"));
    QStringList faltam;
    int vistas = 0;
    QDirIterator it(QStringLiteral(QUELLOX_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = chamada.globalMatch(texto); m.hasNext();) {
            const QString classe = m.next().captured(1);
            ++vistas;
            if (!Janelas::Existe(classe) && !semJanela.contains(classe) && !faltam.contains(classe))
                faltam << classe + QStringLiteral(" (") + QFileInfo(arquivo).fileName() + QLatin1Char(')');
        }
    }
    EXPECT_GT(vistas, 200);
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(QLatin1Char('\n')).toStdString();
}

// The texts a window shows: captions, buttons, group and tab titles, boxes and memos, its title.
QStringList TextosDaTela(QWidget* janela)
{
    QStringList r{janela->windowTitle()};
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w))
            r << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            r << b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            r << g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            r << e->text() << e->placeholderText();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            r << m->toPlainText();
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                r << t->tabText(i);
    }
    return r;
}

// Words the program once showed misspelt, looked for in every window and on every page.
TEST(Telas, NoRegisteredWindowShowsAWordOnceMisspelt)
{
    const QStringList erros{u8tela("Destinátario"), QStringLiteral("FORNCEDOR"), u8tela("invalída"), QStringLiteral("emseus")};
    TTesteBanco b;
    QStringList achados;
    const auto olha = [&](const QString& classe, QDialog* j, int) {
        for (const QString& texto : TextosDaTela(j))
            for (const QString& erro : erros)
                if (texto.contains(erro, Qt::CaseInsensitive) && !achados.contains(classe + QStringLiteral(": ") + texto))
                    achados << classe + QStringLiteral(": ") + texto;
    };
    EXPECT_GT(PercorreJanelas(*b.dm, [](const QString&, QDialog*) {}, olha), 50);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}

} // namespace
