// The cash screen driven offscreen as a cashier would: a register with today's open day chosen
// before, two orders sent to the cash listed, "Faturar" on one makes its invoice (the invoice form
// opened on it), "Devolver" returns the other; "Definir Cliente" shows
// only on a counter sale without its customer, and gives it the customer chosen in the finder.
#include "invoicing/FrmCaixa.h"
#include "orders/BaseOs.h"
#include "ui/ModeloConsulta.h"
#include "support/Janela.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TFixtureFrmCaixaTest : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    // The invoice form stands in here (FrmFaturaTest drives the real one): it tells which invoice
    // it was opened on and closes.
    int iFaturaAberta = -1;
    Janelas::TRegistro formFatura{s("TFrmFatura"), [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                      auto* d = new QDialog(pai);
                                      QTimer::singleShot(0, d, [this, d] {
                                          iFaturaAberta = d->property("iCodFatura").toInt();
                                          d->accept();
                                      });
                                      return d;
                                  }};

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (60, 'Caixa da frente', 'A', 'A', 'N')"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) "
                     "VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
        b.dm->iCodCxaSel = 60;
        for (int os : {10, 11}) {
            Os(b, os, s("CAIXA"), 100 + os, 0);
            Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 7, CM_NOM_CLI = 'JOSE', CM_DAT_SAI = CURRENT_DATE WHERE CM_COD_OS = ?"),
                    {os});
        }
        Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_VAL_TOT, "
                     "CM_DAT_VND) VALUES (20, 120, 1, 'BALCAO', 'CAIXA', 5, CURRENT_TIMESTAMP)"));
    }
    TFrmCaixa* Abre()
    {
        auto* w = MostraJanela<TFrmCaixa>(janela, s("TFrmCaixa"), *b.dm);
        if (w)
            w->TimerStartTimer(); // the start timer's work, at once
        return w;
    }
    void Seleciona(TFrmCaixa* w, const char* tipo, int chave)
    {
        const int linha = w->Caixa().LinhaDoEnvio(s(tipo), chave);
        ASSERT_GE(linha, 0) << tipo << chave;
        w->GridEnviados->setCurrentIndex(w->Caixa().Enviados().index(linha, 0));
    }
};

TEST_F(TFixtureFrmCaixaTest, FaturarEDevolverNaJanela)
{
    TFrmCaixa* w = Abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("CAIXA"));
    EXPECT_EQ(w->EdtCaixa->text(), s("CAIXA DA FRENTE"));
    EXPECT_EQ(w->Caixa().iCodMovDia, 61);
    EXPECT_TRUE(w->TimerRefresh->isActive());
    EXPECT_EQ(w->Caixa().Enviados().rowCount(), 3);
    if (const char* pasta = getenv("QUELLOX_TELAS"))
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmCaixa.png"));

    // "Definir Cliente" follows the row: the counter sale shows it, an order does not.
    Seleciona(w, "VENDA", 20);
    EXPECT_FALSE(w->BtnDefinirCliente->isHidden());
    Seleciona(w, "OS", 10);
    EXPECT_TRUE(w->BtnDefinirCliente->isHidden());

    b.msg.ditas.clear();
    w->BtnFaturar->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{});
    EXPECT_EQ(Linhas(b, s("SELECT F.CM_STA_TUS, F.CM_TOT_TAL, I.CM_TIP_DOC, I.CM_COD_OS, F.CM_COD_FATURA FROM TAB_FATURA F "
                          "JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = F.CM_COD_FATURA")),
              QStringList{s("PR|110.00|OS|10|%1").arg(iFaturaAberta)}); // the invoice form opened on it
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("FATURADA")});
    EXPECT_EQ(w->Caixa().LinhaDoEnvio(s("OS"), 10), -1);
    EXPECT_TRUE(w->TimerRefresh->isActive());

    Seleciona(w, "OS", 11);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->BtnDevolver->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja devolver esse envio?"), s("A ORDEM DE SERVIÇO foi devolvida.")}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 11")), QStringList{s("EM ABERTO")});
    EXPECT_EQ(w->Caixa().Enviados().rowCount(), 1);

    // The invoice tab lists today's invoice, "Todas" by default.
    w->PgcCaixa->setCurrentIndex(1);
    EXPECT_TRUE(w->RdbTodas->isChecked());
    EXPECT_EQ(w->Caixa().Faturas().rowCount(), 1);
    w->RdbEmitidas->click();
    EXPECT_EQ(w->Caixa().Faturas().rowCount(), 0);
}

// Opened to invoice an order at once (the order window's "Faturar"): the entry work claims it
// and makes the invoice without a kind; opened on a register whose open day is of an earlier
// date, it asks to close it and invoices nothing.
TEST_F(TFixtureFrmCaixaTest, EntradaFaturarSoComODiaDeHoje)
{
    Executa(b, s("UPDATE TAB_DIA_CXA SET CM_DIA = CURRENT_DATE - 2"));
    b.msg.respostas = {false};
    {
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmCaixa>(j, s("TFrmCaixa"), *b.dm, nullptr, {{"iCodOs", 10}, {"bFaturar", true}});
        ASSERT_TRUE(w);
        w->TimerStartTimer();
        EXPECT_EQ(w->Caixa().iCodMovDia, -1);
        EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("Esse CAIXA está aberto desde: ")));
        b.msg.respostas = {false};
        w->BtnFaturar->click(); // no money action on an old day
    }
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("CAIXA")});

    Executa(b, s("UPDATE TAB_DIA_CXA SET CM_DIA = CURRENT_DATE"));
    b.msg.ditas.clear();
    TFrmCaixa* w = nullptr;
    w = MostraJanela<TFrmCaixa>(janela, s("TFrmCaixa"), *b.dm, nullptr, {{"iCodOs", 10}, {"bFaturar", true}});
    ASSERT_TRUE(w);
    w->TimerStartTimer();
    EXPECT_EQ(Linhas(b, s("SELECT F.CM_TIPO_FATURA, I.CM_COD_OS FROM TAB_FATURA F "
                          "JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = F.CM_COD_FATURA")),
              QStringList{s("-|10")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("FATURADA")});
    EXPECT_FALSE(w->property("bFaturar").toBool());
}

// From the order window the document was sent by this station a moment ago: the work starts as
// soon as the screen shows and the claim goes without the random wait of the cash list (the
// conditional claim still decides between stations), so the invoice form opens at once.
TEST_F(TFixtureFrmCaixaTest, FaturarDaOrdemSemEspera)
{
    b.dm->bCancelaRandom = false;
    b.msg.aguarde.clear();
    auto* w = MostraJanela<TFrmCaixa>(janela, s("TFrmCaixa"), *b.dm, nullptr, {{"iCodOs", 10}, {"bFaturar", true}});
    ASSERT_TRUE(w);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_GT(iFaturaAberta, 0);
    EXPECT_EQ(b.msg.aguarde, QStringList{});
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("FATURADA")});
}

// "Definir Cliente" on a counter sale opens the customer finder: the customer chosen there, with
// his name as the finder lists it, goes to the sale; the finder closed with Esc leaves the sale
// with the counter customer.
TEST_F(TFixtureFrmCaixaTest, DefinirClienteGravaOEscolhidoNoLocalizador)
{
    Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (9, 'CLIENTE NOVE', 'True')"));
    struct Caso {
        const char* nome;
        bool bSeleciona;
        const char* esperado; // the sale's CM_COD_CLI|CM_NOM_CLI afterwards
    } casos[] = {
        {"closed with Esc", false, "1|BALCAO"},
        {"customer chosen", true, "9|CLIENTE NOVE"},
    };
    TFrmCaixa* w = Abre();
    ASSERT_TRUE(w);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Seleciona(w, "VENDA", 20);
        b.msg.ditas.clear();
        b.msg.respostas = {true}; // "Deseja selecionar um cliente para essa VENDA agora?"
        bool bAberto = false;
        QTimer::singleShot(0, [&] {
            QWidget* finder = QApplication::activeModalWidget();
            ASSERT_TRUE(finder);
            ASSERT_EQ(finder->objectName(), s("FrmLoccli"));
            bAberto = true;
            auto* pesq = finder->findChild<QLineEdit*>(s("EdtPesq"));
            ASSERT_TRUE(pesq);
            QTest::keyClicks(pesq, s("nove"));
            if (c.bSeleciona)
                finder->findChild<QPushButton*>(s("BtnSelecionar"))->click();
            else
                QTest::keyClick(finder, Qt::Key_Escape);
        });
        w->BtnDefinirCliente->click();
        EXPECT_TRUE(bAberto);
        EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CLI, CM_NOM_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 20")), QStringList{s(c.esperado)});
    }
    EXPECT_TRUE(b.msg.Textos().contains(s("Cliente selecionado com sucesso.")));
}

} // namespace
