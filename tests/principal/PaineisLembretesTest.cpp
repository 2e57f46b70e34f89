// The main window's reminder panels: which ones the day's reminders, the settings and the rights of
// screens 39, 40 and 46 raise, stacked upward from the status bar without gaps; what the start
// works out from the data on a fixed day; and the panels' buttons, which hide their panel first
// (the finance panel's stay) and open the reminder windows.
#include "principal/FrmPrincipal.h"
#include "principal/PaineisLembretes.h"
#include "receivables/FrmLmbAniver.h"
#include "receivables/FrmLmbCtas.h"
#include "receivables/FrmLmbPgtCart.h"
#include "context/DMPrincipal.h"
#include "ui/AcoesLancamento.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Set as the logged-in user and written into the rights rows; if the two differed, the blocked
// screens would not concern the user under test.
constexpr int kUsuarioPaineisTest = 7;

// An area of 800 x 600 with a status bar 30 high at its foot, as the main window's central widget.
struct TAreaPaineisTest {
    // Owns the bar and the panels placed in it, so it has to outlive the code that reads them.
    QWidget area;
    QWidget* barra = nullptr;
    TAreaPaineisTest()
    {
        area.resize(800, 600);
        barra = new QWidget(&area);
        // The bar's top is 600 - 30 = 570, the figure from which the panels' expected tops are
        // counted.
        barra->setGeometry(0, 570, 800, 30);
    }
};

// The shown panels from the status bar upward, each with its top.
QList<QPair<QString, int>> empilhadosPaineisTest(TPaineisLembretes& p)
{
    // Asks isHidden() and not isVisible(): the area is not on screen at first, and a child of an
    // unshown parent is never visible, even when it was itself told to show.
    QList<QPair<QString, int>> r;
    for (QGroupBox* g : {p.PopAniver, p.PopCtas, p.PopUpCart, p.PopUpRev})
        if (!g->isHidden())
            r << qMakePair(g->objectName(), g->y());
    // A larger y lies lower, so the descending order puts the panel next to the status bar first.
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return r;
}

// One database serves all rows, so each row rewrites the settings, the rights and the flags it
// depends on before it builds its own panels.
TEST(PaineisLembretes, EmpilhamConformeAvisosConfiguracoesEDireitos)
{
    TTesteBanco b;
    b.dm->iCodLogado = kUsuarioPaineisTest;
    struct TCaso {
        const char* nome;
        bool aniver, saidas, entradas, carteira;
        const char* aviIni;
        const char* popCar;
        QList<int> bloqueadas;
        QStringList esperados; // from the status bar upward
        // Compared only in rows where the finance panel shows; in the last row the panel itself is
        // absent.
        bool btnSaidas, btnEntradas;
    };
    const QStringList todos = {s("PopAniver"), s("PopCtas"), s("PopUpCart"), s("PopUpRev")};
    // The finance panel lives as long as one of its buttons does: blocking 39 alone leaves it with
    // the inflow button, blocking 39 and 40 removes it, and so does blocking 39 when only outflows
    // are due.
    const TCaso casos[] = {
        {"todos", true, true, true, true, "S", "S", {}, todos, true, true},
        {"sem aniversário hoje", false, true, true, true, "S", "S", {}, {s("PopCtas"), s("PopUpCart"), s("PopUpRev")}, true, true},
        {"aniversário sem aviso", true, true, true, true, "N", "S", {}, {s("PopCtas"), s("PopUpCart"), s("PopUpRev")}, true, true},
        {"bloqueado 39 e 40", true, true, true, true, "S", "S", {39, 40}, {s("PopAniver"), s("PopUpCart"), s("PopUpRev")}, true, true},
        {"bloqueado só 39", true, true, true, true, "S", "S", {39}, todos, false, true},
        {"bloqueado 46", true, true, true, true, "S", "S", {46}, {s("PopAniver"), s("PopCtas"), s("PopUpRev")}, true, true},
        {"carteira sem aviso", true, true, true, true, "S", "N", {}, {s("PopAniver"), s("PopCtas"), s("PopUpRev")}, true, true},
        // Only outflows due and the user may not see them: no panel without a button.
        {"só saídas, bloqueado 39", true, true, false, true, "S", "S", {39}, {s("PopAniver"), s("PopUpCart"), s("PopUpRev")}, false, false},
    };
    for (const TCaso& c : casos) {
        b.Sql(s("UPDATE TAB_CFG_LMB_ANI SET CM_AVI_INI = ?"), {s(c.aviIni)});
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_AVI_CTA = 'S', CM_POP_CAR = ?, CM_AVI_REV = 'S'"), {s(c.popCar)});
        // Without this the screens blocked by the previous row would still be blocked here.
        b.Sql(s("DELETE FROM TAB_CAD_PER WHERE CM_COD_USR = ?"), {kUsuarioPaineisTest});
        // May restart in each row, since the previous rows' keys from 9001 on have just been
        // deleted.
        int chave = 9000;
        for (int tela : c.bloqueadas)
            b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, ?, ?, 1)"),
                  {++chave, kUsuarioPaineisTest, tela});
        b.dm->bAniver = c.aniver;
        b.dm->bCtaPg = c.saidas;
        b.dm->bCtaRc = c.entradas;
        b.dm->bCtas = c.saidas || c.entradas;
        b.dm->bPgtCart = c.carteira;
        // Set together with CM_AVI_REV = 'S' in each row, which is why PopUpRev is expected
        // throughout, as the top of the stack.
        b.dm->bRevisoes = true;

        TAreaPaineisTest a;
        // Declared after the area, so it is destroyed before the widgets it was given.
        TPaineisLembretes p(*b.dm, &a.area, a.barra, &a.area);
        p.Mostra();
        const auto pilha = empilhadosPaineisTest(p);
        QStringList nomes;
        for (int i = 0; i < pilha.size(); ++i) {
            nomes << pilha.at(i).first;
            // The index counts shown panels only, so a hidden one must not leave a hole. For a
            // kAltura of 110 the four tops are 460, 350, 240 and 130; without the birthday panel
            // PopCtas takes 460.
            EXPECT_EQ(pilha.at(i).second, 570 - TPaineisLembretes::kAltura * (i + 1)) << c.nome << " " << pilha.at(i).first.toStdString();
        }
        EXPECT_EQ(nomes, c.esperados) << c.nome;
        if (!p.PopCtas->isHidden()) {
            EXPECT_EQ(!p.BtnLmbCtaPagar->isHidden(), c.btnSaidas) << c.nome;
            EXPECT_EQ(!p.BtnLmbCtaReceber->isHidden(), c.btnEntradas) << c.nome;
        }
        EXPECT_EQ(p.PopAniver->size(), QSize(233, 110));
        for (QGroupBox* g : {p.PopAniver, p.PopCtas, p.PopUpCart, p.PopUpRev})
            if (!g->isHidden())
                EXPECT_EQ(g->x(), 5) << c.nome;

        // The panels keep their place above the status bar when the window grows.
        if (!pilha.isEmpty()) {
            // Qt holds back the resize event of a widget not yet shown, so the area must be on
            // screen for the growth to reach the panels.
            a.area.show();
            a.area.resize(800, 700);
            a.barra->setGeometry(0, 670, 800, 30);
            // Delivers what is still queued, so that a placement put off to the event loop is done
            // before the tops are read again.
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(empilhadosPaineisTest(p).at(0).second, 670 - TPaineisLembretes::kAltura) << c.nome;
        }
    }
}

TEST(PaineisLembretes, AvisosDoDiaPelosDados)
{
    TTesteBanco b;
    // The next day is 1 March, so the second calculation changes both day and month.
    const QDate hoje(2027, 2, 28);
    // One customer serves two reminders: the birth date matches the day and month of the fixed
    // date, and the closing day 28 matches its day for the sale in CARTEIRA inserted below.
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_DAT_NAS, CM_ATI_VO, CM_DIA_FCH) VALUES (931, 'ANIVERSARIO', ?, 'True', '28')"),
          {QDate(1970, 2, 28)});
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_COD_CLI, CM_STA_TUS, CM_VAL_TOT) VALUES (9301, 931, 'CARTEIRA', 10)"));
    // An open account of type 2 due on the day must raise the outflow flag and the common one, but
    // not the inflow flag.
    b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_STA_TUS, CM_DAT_VENC, CM_VALOR) VALUES (9301, 2, 'EM ABERTO', ?, 10)"),
          {hoje});
    TAreaPaineisTest a;
    TPaineisLembretes p(*b.dm, &a.area, a.barra, &a.area);
    p.CalculaAvisos(hoje);
    EXPECT_TRUE(b.dm->bAniver);
    EXPECT_TRUE(b.dm->bCtaPg);
    EXPECT_FALSE(b.dm->bCtaRc);
    EXPECT_TRUE(b.dm->bCtas);
    EXPECT_TRUE(b.dm->bPgtCart);
    // The flags were true a moment ago, so this also proves that a calculation clears them and
    // does not merely add new ones. An account that fell due the day before raises nothing.
    p.CalculaAvisos(hoje.addDays(1));
    EXPECT_FALSE(b.dm->bAniver);
    EXPECT_FALSE(b.dm->bCtas);
    EXPECT_FALSE(b.dm->bPgtCart);
}

TEST(PaineisLembretes, BotoesEscondemOPainelEAbremOLembrete)
{
    TTesteBanco b;
    b.dm->bAniver = b.dm->bCtas = b.dm->bCtaPg = b.dm->bCtaRc = b.dm->bPgtCart = true;
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_AVI_CTA = 'S', CM_POP_CAR = 'S'"));
    TAreaPaineisTest a;
    TPaineisLembretes p(*b.dm, &a.area, a.barra, &a.area);
    p.Mostra();
    // The birthday setting is not written here; were the panel hidden from the start, the row
    // expecting it hidden after the click would prove nothing.
    ASSERT_FALSE(p.PopAniver->isHidden());

    struct TCaso {
        const char* nome;
        std::function<void()> clica;
        QGroupBox* painel;
        // Expected state of the panel both while the window is open and after it has closed.
        bool escondido;
        const QMetaObject* janela;
    };
    const TCaso casos[] = {
        {"Saídas", [&] { p.BtnLmbCtaPagar->click(); }, p.PopCtas, false, &TFrmLmbCtasPg::staticMetaObject},
        {"Entradas", [&] { p.BtnLmbCtaReceber->click(); }, p.PopCtas, false, &TFrmLmbCtasRc::staticMetaObject},
        {"figura dos aniversariantes", [&] { p.Image1->click(); }, p.PopAniver, true, &TFrmLmbAniver::staticMetaObject},
        {"Visualizar da carteira", [&] { p.BtnLmbCart->click(); }, p.PopUpCart, true, &TFrmLmbPgtCart::staticMetaObject},
    };
    for (const TCaso& c : casos) {
        QString aberta;
        bool painelNaAbertura = true;
        // Must be armed before the click: it notes the window's class and closes it.
        QuandoAbrir<QDialog>([&](QDialog* d) {
            aberta = QString::fromLatin1(d->metaObject()->className());
            // Read while the window is open, which tells a panel hidden before the opening from
            // one hidden only afterwards.
            painelNaAbertura = !c.painel->isHidden();
            d->reject();
        });
        c.clica();
        EXPECT_EQ(aberta, QString::fromLatin1(c.janela->className())) << c.nome;
        EXPECT_EQ(painelNaAbertura, !c.escondido) << c.nome;
        EXPECT_EQ(c.painel->isHidden(), c.escondido) << c.nome;
    }
    // The finance rows left this panel showing, so it is this button that hides it.
    p.cxButton1->click();
    EXPECT_TRUE(p.PopCtas->isHidden());
}

TEST(PaineisLembretes, JanelaPrincipalTemOsPaineis)
{
    TTesteBanco b;
    TfrmPrincipal frm(*b.dm);
    ASSERT_NE(frm.Lembretes, nullptr);
    for (const char* nome : {"PopAniver", "PopCtas", "PopUpCart", "PopUpRev"}) {
        // Looks the panels up by object name among the window's descendants; building the window
        // alone must leave them hidden.
        auto* g = frm.findChild<QGroupBox*>(QString::fromLatin1(nome));
        ASSERT_NE(g, nullptr) << nome;
        EXPECT_TRUE(g->isHidden()) << nome;
    }
    // The launcher's reminder entries have their windows.
    for (const char* item : {"BtnLmbAniver", "BtnLmbCtaPg", "BtnLmbCtasRc", "BtnLmbrPgtCart"}) {
        // The entry must exist before it is asked whether it is available, hence the assertion
        // that stops the test on null.
        const TAcaoLancamento* a = AcoesLancamento::ProcuraItem(s("PopupLembretes"), QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        EXPECT_TRUE(a->Disponivel()) << item;
    }
}

} // namespace
