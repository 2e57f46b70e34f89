// What every window gets from the application object (shell/Aplicacao.h, shell/RegrasDeTela.h):
// the wheel over a list, number or date box that has no focus scrolls the form instead of
// changing the box; grid columns are as wide as their titles; Qt's own texts are in Portuguese.
#include "shell/Grades.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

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

} // namespace
