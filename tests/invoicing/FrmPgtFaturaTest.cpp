// Invoice receiving driven offscreen as a cashier would: an order sent to the cash is invoiced
// from the cash screen, "Receber" of the invoice form opens receiving, "Dinheiro" takes the cash
// and "Concluir recebimento" numbers the invoice, settles the order and writes the cash movements.
// The buttons each mode shows, the close refused but through the buttons, the closing timer
// when there is no invoice, what the grids and boxes show, and the change definition's "+".
#include "invoicing/FrmCaixa.h"
#include "invoicing/FrmFatura.h"
#include "invoicing/FrmLancDin.h"
#include "invoicing/FrmPgtFatura.h"
#include "orders/BaseOs.h"
#include "ui/ModeloConsulta.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

const char* const kUseOsBotoesFrmPgtFaturaTest =
    "Utilize os botões: CANCELAR ou CONCLUIR RECEBIMENTO para sair dessa janela.";

class TFixtureFrmPgtFaturaTest : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        Executa(b, s("UPDATE TAB_CFG_PC_CAIXA SET CM_IMP_NFCE = 'NIMP'")); // this cash issues no NFC-e
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, 'JOSE DA SILVA', '11144477735')"));
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (60, 'Caixa da frente', 'A', 'A', 'N')"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) "
                     "VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
        b.dm->iCodCxaSel = 60;
        Os(b, 10, s("CAIXA"), 80, 30);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 7, CM_NOM_CLI = 'JOSE', CM_VEC = 'GOL', CM_PLC_VEC = 'ABC1234', "
                     "CM_DAT_SAI = CURRENT_DATE WHERE CM_COD_OS = 10"));
    }

    // An invoice of order 10 (its item), in the status and kind given.
    int Fatura(const char* status, const char* tipo, int numero = 0, const char* semCaixa = "N")
    {
        const int f = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                     "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA) VALUES (?, ?, 7, CURRENT_DATE, ?, ?, "
                     "110, 0, 0, 110, ?)"),
                {f, numero, s(status), s(tipo), s(semCaixa)});
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_VALOR_DOC, "
                     "CM_CART_ERA) VALUES (?, ?, ?, ?, 110, 'N')"),
                {b.dm->Incrementa(s("TAB_ITENS_FATURA"), s("CM_COD_ITEM_FATURA")), f,
                 s(tipo) == s("AVULSA") ? s("AVULSO") : s("OS"), s(tipo) == s("AVULSA") ? -1 : 10});
        return f;
    }
    TFrmPgtFatura* Abre(const Janelas::Propriedades& props)
    {
        return MostraJanela<TFrmPgtFatura>(janela, s("TFrmPgtFatura"), *b.dm, nullptr, props);
    }
    static QString Celula(QTableView* g, int linha, int coluna)
    {
        return g->model()->index(linha, coluna).data().toString();
    }
};

// The road of an order from the cash screen to its concluded invoice.
TEST_F(TFixtureFrmPgtFaturaTest, DoCaixaAoRecebimentoConcluido)
{
    auto* caixa = MostraJanela<TFrmCaixa>(janela, s("TFrmCaixa"), *b.dm);
    ASSERT_TRUE(caixa);
    caixa->TimerStartTimer();
    ASSERT_EQ(caixa->Caixa().Enviados().rowCount(), 1);

    bool vistaFatura = false, vistoRecebimento = false;
    QuandoAbrir<TFrmFatura>([&](TFrmFatura* f) {
        vistaFatura = true;
        QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
            vistoRecebimento = true;
            EXPECT_EQ(w->windowTitle(), s("RECEBIMENTO DA FATURA"));
            EXPECT_EQ(w->iCodCxa, 60);
            EXPECT_EQ(w->iCodDiaCxa, 61);
            EXPECT_EQ(w->GrpCliente->title(), s("DADOS DO CLIENTE"));
            EXPECT_EQ(w->EdtCliente->text(), s("JOSE DA SILVA"));
            EXPECT_EQ(w->EdtNumero->text(), QString());
            EXPECT_EQ(w->EdtTotal->text(), s("110,00"));
            ASSERT_EQ(w->GridItens->model()->rowCount(), 1);
            EXPECT_EQ(Celula(w->GridItens, 0, 1), s("OS"));
            EXPECT_EQ(Celula(w->GridItens, 0, 3), s("110,00"));
            EXPECT_EQ(w->EdtTotalLancar->text(), s("110,00"));
            EXPECT_FALSE(w->BtnCancelar->isHidden());
            EXPECT_EQ(w->BtnConcluir->text(), s("Concluir recebimento"));

            // Cash, more than the total: the change.
            QuandoAbrir<TFrmLancDin>([](TFrmLancDin* d) {
                EXPECT_EQ(d->EdtValor->text(), s("110,00"));
                DigitaEm(d->EdtValor, s("150"));
                QTest::keyClick(d->EdtValor, Qt::Key_Return);
            });
            w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
            b.msg.ditas.clear();
            w->Dinheiro1->trigger();
            EXPECT_EQ(b.msg.Textos(), QStringList{});
            ASSERT_EQ(w->GridPgt->model()->rowCount(), 1);
            EXPECT_EQ(Celula(w->GridPgt, 0, 1), s("DINHEIRO"));
            EXPECT_EQ(Celula(w->GridPgt, 0, 5), s("150,00"));
            EXPECT_EQ(w->GridPgt->model()->index(0, 8).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            EXPECT_EQ(w->LblDetPgt->text(), s("Sem detalhes para o recebimento em dinheiro."));
            EXPECT_EQ(w->EdtTotalLancado->text(), s("150,00"));
            EXPECT_EQ(w->EdtTotalLancar->text(), s("0,00"));
            EXPECT_EQ(w->EdtTroco->text(), s("40,00"));
            EXPECT_EQ(w->EdtTrocoDefinido->text(), QString());
            if (const char* pasta = getenv("QUELLOX_TELAS")) {
                QCoreApplication::processEvents(); // the grids' widths follow what they show
                w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmPgtFatura_recebimentos.png"));
                w->PgcFatura->setCurrentWidget(w->TabItens);
                QCoreApplication::processEvents();
                w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmPgtFatura_itens.png"));
            }

            b.msg.ditas.clear();
            b.msg.respostas = {true};
            w->BtnConcluir->click();
            EXPECT_EQ(b.msg.Textos().value(0), s("Deseja concluir o recebimento agora?"));
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(w->result(), QDialog::Accepted);
        });
        f->btnConcluir->click(); // "Receber"
        EXPECT_FALSE(f->isVisible()); // the concluded invoice closes the form too
    });
    caixa->BtnFaturar->click();
    EXPECT_TRUE(vistaFatura);
    EXPECT_TRUE(vistoRecebimento);

    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, IIF(CM_NUM_ERO > 0, 'NUMERADA', 'SEM NUMERO'), CM_TOT_TAL, CM_TROCO_DIN "
                          "FROM TAB_FATURA")),
              QStringList{s("EM|NUMERADA|110.00|40.00")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("QUITADA")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_PRO_CES, CM_TROCO FROM TAB_PGT_VND")),
              QStringList{s("DIN|150.00|S|40.00")});
    // The cash received and the change handed out, on the cash screen's register and day.
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO, CM_VALOR, CM_COD_CXA, CM_COD_DIA_CXA FROM TAB_MOVIMENTO_CAIXA "
                          "ORDER BY CM_COD_MOV_CXA")),
              (QStringList{s("DIN|150.00|60|61"), s("DTR|40.00|60|61")}));
    EXPECT_EQ(caixa->Caixa().Enviados().rowCount(), 0);
}

// The buttons of each mode, and the conclusion's caption without cash. An invoice left being
// corrected is set up for correction on show; with no payment on any cash day the user is told
// that its cash is not in the cash flow.
TEST_F(TFixtureFrmPgtFaturaTest, BotoesPorModo)
{
    const char* const botoes[] = {"BtnAdicionar", "BtnLancar",        "BtnCorrigir", "BtnImprimirFatura", "BtnImprimirRecibo",
                                  "BtnNfce",      "BtnSat",           "BtnReabrir",  "BtnRemover",        "BtnImprimirItens",
                                  "BtnConcluir",  "BtnCancelar",      "BtnFechar",   "BtnFecharItens",    "BtnEstornar",
                                  "BtnAcrescimo", "BtnDesconto"};
    const struct {
        const char* caso;
        const char* status;
        const char* tipo;
        bool bSemCaixa;
        Janelas::Propriedades props; // besides the invoice
        QStringList vistos;
        const char* concluir;
        QStringList avisos;
    } casos[] = {
        {"view",
         "EM",
         "NORMAL",
         false,
         {{"bVisualizar", true}},
         {s("BtnCorrigir"), s("BtnImprimirFatura"), s("BtnImprimirRecibo"), s("BtnNfce"), s("BtnSat"), s("BtnReabrir"),
          s("BtnImprimirItens"), s("BtnFechar"), s("BtnFecharItens"), s("BtnEstornar")},
         "Concluir recebimento",
         {}},
        {"correction asked",
         "CR",
         "NORMAL",
         false,
         {{"bConfigParaCorrecao", true}, {"iCodCxa", 60}},
         {s("BtnAdicionar"), s("BtnLancar"), s("BtnRemover"), s("BtnImprimirItens"), s("BtnConcluir"), s("BtnEstornar"),
          s("BtnAcrescimo"), s("BtnDesconto")},
         "Concluir recebimento",
         {s("Nenhum recebimento dessa fatura possui o dia de movimento (gerada até a versão 2014.08.11-A ou SEM CAIXA).\n"
            "Portanto todos os recebimentos em DINHEIRO, provenientes de VENDA BALCÃO que forem removidos no modo: "
            "CORREÇÃO\nnão afetarão o fluxo de caixa.  Sendo necessário lançar manualmente uma conta a pagar no valor do "
            "recebimento excluído.\nOs novos recebimentos em DINHEIRO não serão lançados no fluxo, sendo necessário criar "
            "uma conta a receber no valor do recebimento.")}},
        {"new loose-items invoice",
         "RC",
         "AVULSA",
         false,
         {{"bAvulsa", true}, {"sTipo", s("AVULSA")}, {"bNovaAvulsa", true}},
         {s("BtnAdicionar"), s("BtnLancar"), s("BtnImprimirFatura"), s("BtnImprimirRecibo"), s("BtnRemover"),
          s("BtnImprimirItens"), s("BtnConcluir"), s("BtnCancelar"), s("BtnAcrescimo"), s("BtnDesconto")},
         "Concluir recebimento",
         {}},
        {"no cash",
         "RC",
         "NORMAL",
         true,
         {{"iCodCxa", 60}, {"iCodDiaCxa", 61}},
         {s("BtnAdicionar"), s("BtnLancar"), s("BtnImprimirFatura"), s("BtnImprimirRecibo"), s("BtnNfce"), s("BtnSat"),
          s("BtnReabrir"), s("BtnRemover"), s("BtnImprimirItens"), s("BtnConcluir"), s("BtnFechar"), s("BtnFecharItens"),
          s("BtnEstornar"), s("BtnAcrescimo"), s("BtnDesconto")},
         "Concluir - Fechar",
         {}},
    };
    for (const auto& k : casos) {
        b.dm->bSemCaixa = k.bSemCaixa;
        Janelas::Propriedades props = k.props;
        props.append({"icodFatura", Fatura(k.status, k.tipo, s(k.status) == s("RC") ? 0 : 5)});
        b.msg.ditas.clear();
        TFrmPgtFatura* w = Abre(props);
        ASSERT_TRUE(w) << k.caso;
        EXPECT_FALSE(w->TimerFecha->isActive()) << k.caso;
        EXPECT_EQ(b.msg.Textos(), k.avisos) << k.caso;
        QStringList vistos;
        for (const char* n : botoes)
            if (!AchaControle<QWidget>(w, n)->isHidden())
                vistos << s(n);
        EXPECT_EQ(vistos, k.vistos) << k.caso;
        EXPECT_EQ(w->BtnConcluir->text(), s(k.concluir)) << k.caso;
        if (k.bSemCaixa) // no register takes the payments
            EXPECT_EQ(w->Recebimento().iCodCxa, -1) << k.caso;
        janela.reset();
    }
}

// Esc and the title bar's close keep the window open with the buttons named; "Fechar" of a
// viewed invoice closes it. With no invoice to work on the closing timer closes it.
TEST_F(TFixtureFrmPgtFaturaTest, SoSaiPelosBotoes)
{
    TFrmPgtFatura* w = Abre({{"icodFatura", Fatura("EM", "NORMAL", 5)}, {"bVisualizar", true}});
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    b.msg.ditas.clear();
    EXPECT_FALSE(w->close());
    w->reject(); // Esc
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s(kUseOsBotoesFrmPgtFaturaTest), s(kUseOsBotoesFrmPgtFaturaTest)}));
    // The grid's removal is not for a viewed invoice; the correction needs its right (here refused
    // in the identification) and keeps the invoice as it is.
    b.msg.ditas.clear();
    w->Removerselecionado1->trigger();
    w->BtnCorrigir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Função não disponível na visualização da fatura. Utilize o botão: CORRIGIR.")});
    ASSERT_FALSE(b.msg.pedidosID.isEmpty());
    EXPECT_EQ(b.msg.pedidosID.last().iCodTel, 168);
    EXPECT_FALSE(w->Recebimento().bCorrecao);
    w->BtnFechar->click();
    EXPECT_FALSE(w->isVisible());

    b.msg.ditas.clear();
    w = Abre({{"icodFatura", 999}});
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->TimerFecha->isActive());
    EXPECT_EQ(w->TimerFecha->interval(), 500);
    w->TimerFechaTimer(); // its timeout
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{});
}

// What the grids and boxes show: the lines of the selected order (two equal ones both), the
// products and services of the value details, the voucher notice, a card payment's details,
// the planned mode's earlier change.
TEST_F(TFixtureFrmPgtFaturaTest, GradesEDetalhes)
{
    Peca(b, 1, 10, -1, 20);
    Peca(b, 2, 10, -1, 20);
    Servico(b, {.sos = 1, .os = 10, .liquido = 30});
    Executa(b, s("INSERT INTO TAB_VALE_COMPRA (CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_VALOR, CM_STA_TUS, CM_COD_CLI) "
                 "VALUES (1, '000001260101', 15, 'EMITIDO', 7)"));
    Executa(b, s("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_TIP_CARD) VALUES (4, 'VISA', 'CREDITO')"));
    const int f = Fatura("RC", "NORMAL");
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_PAR_CEL, "
                 "CM_PRO_CES, CM_BAX_PGT, CM_LAN_FLX, CM_COD_CARD, CM_TIP_CARD, CM_NUM_APR, CM_TAR_IFA, CM_DAT_PGT, "
                 "CM_BOM_PAR) VALUES (GEN_ID(GEN_COD_PGT, 1), ?, 7, 'CAR', 60, '1/1', 'N', 'N', 'S', 4, 'CREDITO', "
                 "'A123', 2.5, '2026-03-02', '2026-04-01')"),
            {f});
    TFrmPgtFatura* w = Abre({{"icodFatura", f}, {"iCodCxa", 60}, {"iCodDiaCxa", 61}, {"bPrevisto", true}, {"dTrocoAnt", 5}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GridDet->model()->rowCount(), 3);
    EXPECT_FALSE(w->LblValeCompra->isHidden());

    w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
    ASSERT_EQ(w->GridPgt->model()->rowCount(), 1);
    EXPECT_EQ(Celula(w->GridPgt, 0, 1), s("CARTÃO"));
    EXPECT_EQ(Celula(w->GridPgt, 0, 2), s("02/03/2026"));
    EXPECT_EQ(Celula(w->GridPgt, 0, 3), s("01/04/2026"));
    EXPECT_EQ(w->GridPgt->model()->index(0, 9).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_TRUE(w->LblDetPgt->isHidden());
    EXPECT_EQ(Celula(w->GridDetPgt, 0, 0), s("VISA"));
    EXPECT_EQ(Celula(w->GridDetPgt, 0, 2), s("A123"));
    EXPECT_EQ(Celula(w->GridDetPgt, 0, 3), s("2,50"));
    // Planned mode: the earlier change counts against what was entered.
    EXPECT_FALSE(w->GrpTrocoAnt->isHidden());
    EXPECT_EQ(w->EdtTrocoAnt->text(), s("5,00"));
    EXPECT_EQ(w->EdtTotalLancado->text(), s("55,00"));
    EXPECT_EQ(w->EdtTotalLancar->text(), s("55,00"));

    EXPECT_TRUE(w->PnlDetalhes->isHidden());
    w->BtnDetalhesValor->click();
    EXPECT_FALSE(w->PnlDetalhes->isHidden());
    EXPECT_EQ(w->EdtTotProd->text(), s("40,00"));
    EXPECT_EQ(w->EdtTotSv->text(), s("30,00"));
    w->PgcFatura->setCurrentWidget(w->TabItens); // changing tab closes it
    EXPECT_TRUE(w->PnlDetalhes->isHidden());
}

// "Remover selecionado" of the grid's menu removes the payment on the selected row, after the
// question; the totals follow.
TEST_F(TFixtureFrmPgtFaturaTest, RemoveOSelecionado)
{
    const int f = Fatura("RC", "NORMAL");
    for (const char* tipo : {"DIN", "DEP"})
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_PRO_CES, "
                     "CM_BAX_PGT) VALUES (GEN_ID(GEN_COD_PGT, 1), ?, 7, ?, 50, 'N', 'S')"),
                {f, s(tipo)});
    TFrmPgtFatura* w = Abre({{"icodFatura", f}, {"iCodCxa", 60}, {"iCodDiaCxa", 61}});
    ASSERT_TRUE(w);
    w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
    ASSERT_EQ(w->GridPgt->model()->rowCount(), 2);
    EXPECT_EQ(w->EdtTotalLancar->text(), s("10,00"));
    w->GridPgt->setCurrentIndex(w->GridPgt->model()->index(1, 0));
    EXPECT_EQ(w->LblDetPgt->text(), s("Sem detalhes para o recebimento em Depósito, DOC, TED."));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->Removerselecionado1->trigger();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja remover o recebimento selecionado?"),
                                           s("O recebimento foi removido com sucesso.")}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_PGT FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {f}), QStringList{s("DIN")});
    ASSERT_EQ(w->GridPgt->model()->rowCount(), 1);
    EXPECT_EQ(Celula(w->GridPgt, 0, 1), s("DINHEIRO"));
    EXPECT_EQ(w->EdtTotalLancar->text(), s("60,00"));
}

// From the window's menus: a slip the bank paid is kept by "Remover selecionado" and "Todos em
// Boleto", and "Alterar Valor" keeps a card approved at the terminal, each notice naming why;
// nothing is asked before and nothing changes.
TEST_F(TFixtureFrmPgtFaturaTest, PagamentosFixadosForaPelosMenus)
{
    const int f = Fatura("RC", "NORMAL");
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_PRO_CES, CM_BAX_PGT, "
                 "CM_NOS_NUM, CM_DAT_BXA) VALUES (GEN_ID(GEN_COD_PGT, 1), ?, 7, 'BLT', 60, 'N', 'S', '0007788', '2027-01-05')"),
            {f});
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_VAL_CARD, CM_PRO_CES, "
                 "CM_BAX_PGT, CM_TEF, CM_NUM_APR) VALUES (GEN_ID(GEN_COD_PGT, 1), ?, 7, 'CAR', 50, 50, 'N', 'S', 'S', '445566')"),
            {f});
    const auto pagamentos = [&] {
        return Linhas(b, s("SELECT CM_TIP_PGT, CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? ORDER BY CM_COD_PGT"), {f});
    };
    const QStringList antes = pagamentos();
    TFrmPgtFatura* w = Abre({{"icodFatura", f}, {"iCodCxa", 60}, {"iCodDiaCxa", 61}});
    ASSERT_TRUE(w);
    w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
    ASSERT_EQ(w->GridPgt->model()->rowCount(), 2);
    const QString pago = s("O BOLETO de nosso número 0007788 já foi pago: baixado manualmente em 05/01/2027.\nUm boleto pago não "
                           "pode ser removido nem alterado na fatura. Para corrigi-lo, cancele antes a BAIXA do recebimento.");
    w->GridPgt->setCurrentIndex(w->GridPgt->model()->index(0, 0));
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    w->Removerselecionado1->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{pago});
    b.msg.ditas.clear();
    w->TodosemBoleto1->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{pago});
    w->GridPgt->setCurrentIndex(w->GridPgt->model()->index(1, 0));
    b.msg.ditas.clear();
    b.msg.valores = {40};
    w->AlterarValor1->trigger();
    ASSERT_EQ(b.msg.Textos().size(), 1);
    EXPECT_TRUE(b.msg.Textos().first().startsWith(s("Esse recebimento foi aprovado no cartão pelo TEF de 50,00"))) << b.msg.Textos().first().toStdString();
    if (const char* pasta = getenv("QUELLOX_TELAS"))
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmPgtFaturaFixadosFora.png"));
    EXPECT_EQ(pagamentos(), antes);
    EXPECT_EQ(w->GridPgt->model()->rowCount(), 2);
}

// The "+" of the change: refused on a deposit; otherwise the definition opened with the whole
// change (the cash change and what is already defined) and the totals worked out again.
TEST_F(TFixtureFrmPgtFaturaTest, DefinirTroco)
{
    QVariantMap recebidas;
    Janelas::TRegistro defTroco{s("TFrmDefTroco"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                    auto* d = new QDialog(pai);
                                    QTimer::singleShot(0, d, [&, d] {
                                        for (const char* p : {"iCodFatura", "iCodCli", "dTroco", "bVisualizar"})
                                            recebidas.insert(s(p), d->property(p));
                                        Executa(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_COD_FATURA, "
                                                     "CM_VAL_TROCO, CM_MEIO) VALUES (2, ?, 15, 'NÃO PAGO')"),
                                                {d->property("iCodFatura")});
                                        d->accept();
                                    });
                                    return d;
                                }};
    const int sinal = Fatura("RC", "SINAL");
    TFrmPgtFatura* w = Abre({{"icodFatura", sinal}, {"iCodCxa", 60}, {"iCodDiaCxa", 61}});
    ASSERT_TRUE(w);
    b.msg.ditas.clear();
    w->btnDefineTroco->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("No lançamento de SINAL essa operação não é permitida.")});
    EXPECT_TRUE(recebidas.isEmpty());
    janela.reset();

    const int f = Fatura("RC", "NORMAL");
    Executa(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_COD_FATURA, CM_VAL_TROCO, CM_MEIO) "
                 "VALUES (1, ?, 10, 'NÃO PAGO')"),
            {f});
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_PRO_CES, "
                 "CM_BAX_PGT) VALUES (GEN_ID(GEN_COD_PGT, 1), ?, 7, 'DIN', 150, 'N', 'S')"),
            {f});
    w = Abre({{"icodFatura", f}, {"iCodCxa", 60}, {"iCodDiaCxa", 61}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->EdtTroco->text(), s("30,00"));
    EXPECT_EQ(w->EdtTrocoDefinido->text(), s("10,00"));
    w->btnDefineTroco->click();
    EXPECT_EQ(recebidas.value(s("iCodFatura")).toInt(), f);
    EXPECT_EQ(recebidas.value(s("iCodCli")).toInt(), 7);
    EXPECT_DOUBLE_EQ(recebidas.value(s("dTroco")).toDouble(), 40);
    EXPECT_FALSE(recebidas.value(s("bVisualizar")).toBool());
    EXPECT_EQ(w->EdtTroco->text(), s("15,00"));
    EXPECT_EQ(w->EdtTrocoDefinido->text(), s("25,00"));
}

} // namespace
