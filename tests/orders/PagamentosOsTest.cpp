// The money of an order after it reached the cash: the payments list of "Recebimentos" (the rule of
// "Baixa" by payment kind, unsettling under right 9, a bank slip's older ledger rows, the note of a
// payment, the grid driven offscreen with its receipts window), "Visualizar Fatura" on an order in
// no invoice and on an invoice with planned receipts, and the insurer's tab (deductible, removal
// as one unit, "Receber da Seguradora" refused unless the order was invoiced).
#include "BaseOs.h"
#include "orders/FrmOs.h"
#include "orders/Os.h"
#include "orders/PagamentosOs.h"
#include "orders/RecebimentoOs.h"
#include "orders/SeguradoraOs.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TFixturePagamentosOsTest : public ::testing::Test {
protected:
    TTesteBanco b;
    TOs os{*b.dm};
    TPagamentosOs pg{*b.dm, os};
    TSeguradoraOs seg{*b.dm, os};
    TRecebimentoOs r{*b.dm, os};
    // Every window opened stands in: it keeps what it was given and closes (with OK where the
    // test says so, after doing what the test asks).
    TJanelasSubstitutas janelas{"TFrmPgtFatura", "TFrmCaixa", "TFrmPgtOs", "TFrmAltObsCtrPgt", "TFrmBaixaManualBlt",
                                "TFrmRecebSeguradora"};
    QStringList& abertas = janelas.abertas;
    QVariantMap& props = janelas.props;
    QHash<QString, std::function<void(QDialog*)>>& acoes = janelas.acoes;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, 'JOSE DA SILVA', '11144477735')"));
        Os(b, 10, s("FATURADA"), 100, 50);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 7, CM_NOM_CLI = 'JOSE', CM_VEC = 'GOL', CM_PLC_VEC = 'ABC1234', "
                     "CM_DAT_ENT = CURRENT_DATE, CM_DAT_SAI = CURRENT_DATE WHERE CM_COD_OS = 10"));
    }

    // The order's normal invoice 90 of that total with the order in it.
    void fatura(double total = 150)
    {
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_TOT_TAL) "
                     "VALUES (90, 7, 'RC', 'NORMAL', ?)"),
                {total});
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS) VALUES (91, 90, 'OS', 10)"));
    }
    void pagamento(int cod, const char* tipo, double valor, const char* baixa)
    {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_BOM_PAR, "
                     "CM_DAT_PGT, CM_COD_OS) VALUES (?, 90, ?, ?, ?, CURRENT_DATE + 30, CURRENT_TIMESTAMP, 10)"),
                {cod, s(tipo), valor, s(baixa)});
    }
    QString baixa(int cod)
    {
        return Linhas(b, s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}).value(0);
    }
    QString status(int cod = 10)
    {
        return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}).value(0);
    }
    int linhaDe(int iCodPgt) const
    {
        for (int i = 0; i < pg.Pagamentos.size(); ++i)
            if (pg.Pagamentos.at(i).iCodPgt == iCodPgt)
                return i;
        return -1;
    }
    // A user 5 signed in whose row for the screen is that value (1 = refused).
    void usuario(int tela, int permissao)
    {
        Executa(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
        Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, ?, ?)"),
                {tela, permissao});
        b.dm->iCodLogado = 5;
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

// ---- "Baixa" -------------------------------------------------------------------------------

// Each kind against the rule: cash, vouchers and planned receipts keep their flag (and the
// refusal still brings the invoice's paid state in line); the others settle, dated today, with
// today as their "bom para" when the user takes it.
TEST_F(TFixturePagamentosOsTest, BaixaPorTipoDePagamento)
{
    struct {
        const char* tipo;
        bool bMuda;
    } casos[] = {{"DIN", false}, {"VAL", false}, {"PRV", false}, {"CAR", true}, {"CHQ", true}, {"BLT", true}, {"DEP", true}};
    fatura(1000);
    int cod = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ++cod;
        pagamento(cod, c.tipo, 10, "N");
        // Stored "QUITADA" although the invoice is far from paid: a click mends it either way.
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_OS = 10"));
        ASSERT_TRUE(os.Abre(10));
        pg.Abre();
        ASSERT_EQ(pg.iCodFatura, 90);
        const int linha = linhaDe(cod);
        ASSERT_GE(linha, 0);
        b.msg.ditas.clear();
        b.msg.respostas = {true}; // today as "bom para"
        abertas.clear();
        EXPECT_EQ(pg.AlteraBaixa(linha, true), c.bMuda);
        EXPECT_EQ(baixa(cod), c.bMuda ? s("S") : s("N"));
        EXPECT_EQ(status(), s("FATURADA"));
        EXPECT_EQ(os.Status(), s("FATURADA")); // the order was read again
        if (c.bMuda) {
            EXPECT_EQ(Linhas(b, s("SELECT CM_DAT_BXA, CM_BOM_PAR FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}),
                      QStringList{b.dm->DataServidor().toString(s("yyyy-MM-dd")) + s("|") +
                                  b.dm->DataServidor().toString(s("yyyy-MM-dd"))});
            EXPECT_EQ(ultima(), s("ATENÇÃO! A data: BOM PARA - é diferente de hoje. Deseja utilizar a data de hoje no campo: BOM PARA?"));
        } else {
            EXPECT_EQ(ultima(), s("Não é possivel alterar a baixa dos recebimentos em: DINHEIRO, VALE e PREVISTO."));
        }
        // Only a settled slip opens its manual settlement, for that payment.
        if (QString::fromLatin1(c.tipo) == s("BLT")) {
            ASSERT_EQ(abertas, QStringList{s("TFrmBaixaManualBlt")});
            EXPECT_EQ(props.value(s("iCodPgt")).toInt(), cod);
        } else {
            EXPECT_TRUE(abertas.isEmpty());
        }
    }
}

// Settling on the day the payment is good for asks nothing about the date; the slips and deposits
// settled pay the invoice off and the order becomes "QUITADA".
TEST_F(TFixturePagamentosOsTest, BaixaNoDiaDoBomParaQuitaAOs)
{
    fatura(150);
    pagamento(1, "DIN", 100, "S");
    pagamento(2, "DEP", 50, "N");
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_BOM_PAR = CURRENT_DATE WHERE CM_COD_PGT = 2"));
    ASSERT_TRUE(os.Abre(10));
    pg.Abre();
    EXPECT_TRUE(pg.AlteraBaixa(linhaDe(2), true));
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(status(), s("QUITADA"));
    EXPECT_EQ(os.Status(), s("QUITADA"));
}

// Unsettling asks; No, or Yes without right 9 (the identification cancelled), keeps "S".
TEST_F(TFixturePagamentosOsTest, CancelarBaixaSemDireitoMantemS)
{
    fatura(150);
    pagamento(1, "CHQ", 150, "S");
    usuario(9, 1);
    ASSERT_TRUE(os.Abre(10));
    pg.Abre();
    b.msg.respostas = {false};
    EXPECT_FALSE(pg.AlteraBaixa(0, false));
    EXPECT_EQ(ultima(), s("Deseja cancelar essa BAIXA?"));
    EXPECT_EQ(baixa(1), s("S"));
    EXPECT_TRUE(b.msg.pedidosID.isEmpty());

    b.msg.respostas = {true};
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    EXPECT_FALSE(pg.AlteraBaixa(0, false));
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 9);
    EXPECT_EQ(ultima(), s("A BAIXA não foi cancelada."));
    EXPECT_EQ(baixa(1), s("S"));
    EXPECT_TRUE(pg.Pagamentos.at(0).bBaixa);
}

// The order's tab keeps the rule of every payments grid: a cheque used in a supplier payment is
// never unsettled there.
TEST_F(TFixturePagamentosOsTest, ChequeUsadoEmPagamentoDeFornecedorNaoPerdeABaixa)
{
    fatura(150);
    pagamento(1, "CHQ", 150, "S");
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_CHQ_PGT = 'S', CM_DES_TIN = 'AUTOPECAS SUL' WHERE CM_COD_PGT = 1"));
    ASSERT_TRUE(os.Abre(10));
    pg.Abre();
    b.msg.respostas = {true, true, true};
    EXPECT_FALSE(pg.AlteraBaixa(0, false));
    EXPECT_EQ(ultima(), s("Você não pode alterar a BAIXA de um recebimento utilizado em um PAGAMENTO DE FORNECEDOR"));
    EXPECT_EQ(baixa(1), s("S"));
    EXPECT_TRUE(pg.Pagamentos.at(0).bBaixa);
}

// A slip no longer settled loses its rows of the older ledger (and only its own), keeps the day it
// was settled on, and the order it no longer pays off goes back to "FATURADA".
TEST_F(TFixturePagamentosOsTest, BoletoSemBaixaPerdeSuasLinhasDoLivroAntigo)
{
    fatura(150);
    pagamento(1, "DIN", 100, "S");
    pagamento(2, "BLT", 50, "S");
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_DAT_BXA = CURRENT_DATE - 3 WHERE CM_COD_PGT = 2"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_OS = 10"));
    Executa(b, s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_PGT, CM_VAL_LAN) VALUES (1, 2, 2.5)"));
    Executa(b, s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_PGT, CM_VAL_LAN) VALUES (2, 2, 1.5)"));
    Executa(b, s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_PGT, CM_VAL_LAN) VALUES (3, 7, 2.5)"));
    ASSERT_TRUE(os.Abre(10));
    pg.Abre();
    b.msg.respostas = {true};
    EXPECT_TRUE(pg.AlteraBaixa(linhaDe(2), false));
    EXPECT_EQ(baixa(2), s("N"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CTA FROM TAB_CAD_CTA ORDER BY CM_COD_CTA")), QStringList{s("3")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_DAT_BXA FROM TAB_PGT_VND WHERE CM_COD_PGT = 2")),
              QStringList{b.dm->DataServidor().addDays(-3).toString(s("yyyy-MM-dd"))});
    EXPECT_EQ(status(), s("FATURADA"));
    EXPECT_TRUE(abertas.isEmpty());
}

// ---- the note, the computed columns ------------------------------------------------------------

TEST_F(TFixturePagamentosOsTest, ObservacaoDoRecebimento)
{
    ASSERT_TRUE(os.Abre(10));
    pg.Abre();
    EXPECT_EQ(pg.iCodFatura, -2);
    EXPECT_FALSE(pg.AlteraObservacao(-1));
    EXPECT_EQ(ultima(), s("Nenhum recebimento selecionado para ser alterado."));

    fatura(150);
    pagamento(1, "CHQ", 150, "N");
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_OBS = 'ANTIGA' WHERE CM_COD_PGT = 1"));
    pg.Abre();
    // Closed without OK: nothing stored.
    EXPECT_FALSE(pg.AlteraObservacao(0));
    EXPECT_EQ(props.value(s("sObs")).toString(), s("ANTIGA"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_OBS FROM TAB_PGT_VND WHERE CM_COD_PGT = 1")), QStringList{s("ANTIGA")});

    acoes.insert(s("TFrmAltObsCtrPgt"), [](QDialog* d) {
        d->setProperty(Janelas::kPropriedadeEscolha, s("CHEQUE PRE-DATADO PARA O DIA 10"));
        d->accept();
    });
    EXPECT_TRUE(pg.AlteraObservacao(0));
    EXPECT_EQ(Linhas(b, s("SELECT CM_OBS FROM TAB_PGT_VND WHERE CM_COD_PGT = 1")), QStringList{s("CHEQUE PRE-DATADO PARA O DIA 10")});
    EXPECT_EQ(pg.Pagamentos.at(0).sObs.trimmed(), s("CHEQUE PRE-DATADO PARA O DIA 10"));
}

TEST_F(TFixturePagamentosOsTest, ColunasCalculadas)
{
    TPagamentoFatura p;
    p.sBandeira = s("VISA");
    p.sTipoCard = s("CRÉDITO");
    p.sNumApr = s("123456");
    p.sNumero = s("000321");
    p.sBanco = s("BANCO DO BRASIL");
    p.sAgencia = s("1234");
    struct {
        const char* tipo;
        const char* nosNum;
        QString tipopgt;
        QString detalhes;
    } casos[] = {
        {"DIN", "", s("DINHEIRO"), QString()},
        {"CAR", "", s("CARTÃO"), s("VISA CRÉDITO Nº aut: 123456")},
        {"CHQ", "", s("CHEQUE"), s("Nº: 000321 - BANCO DO BRASIL Ag: 1234")},
        {"BLT", "  ", s("BOLETO"), s("Nº: 000321 BANCO DO BRASIL")},
        {"BLT", "98765", s("BOLETO"), s("Nº: 98765 BANCO DO BRASIL")},
        {"VAL", "", s("VALE"), s("Nº: 000321")},
        {"TRC", "", s("TROCO"), QString()},
        {"PRV", "", s("PREVISTO"), QString()},
        {"DEP", "", s("DEP. DOC. TED."), QString()},
        {"DPL", "", QString(), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        p.sTipo = s(c.tipo);
        p.sNosNum = s(c.nosNum);
        EXPECT_EQ(TPagamentosOs::TipoPgt(p.sTipo), c.tipopgt);
        EXPECT_EQ(TPagamentosOs::Detalhes(p), c.detalhes);
    }
    p.dataPgt = QDate(2026, 3, 5);
    EXPECT_EQ(TPagamentosOs::Data(p), s("05/03/2026"));
}

// ---- the window ------------------------------------------------------------------------------

// The tab lists the invoice's payments in the grid's columns; one click on "Baixa" settles; the
// note of the row selected is shown; "&Recebimento" and the grid's "Pagamento Avulso" open the
// order's receipts window, its dates changeable only with right 97.
TEST_F(TFixturePagamentosOsTest, GradeNaJanela)
{
    fatura(150);
    Executa(b, s("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_TIP_CARD) VALUES (4, 'MASTER', 'DÉBITO')"));
    pagamento(1, "CAR", 100, "S");
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_COD_CARD = 4, CM_TIP_CARD = 'DÉBITO', CM_NUM_APR = '777', CM_OBS = 'NA MAQUINA 2' "
                 "WHERE CM_COD_PGT = 1"));
    pagamento(2, "BLT", 50, "N");
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_NOS_NUM = '555', CM_NOM_BCO = 'ITAU', CM_PAR_CEL = '1/1', "
                 "CM_BOM_PAR = CURRENT_DATE WHERE CM_COD_PGT = 2"));
    std::unique_ptr<QDialog> j;
    auto* frm = MostraJanela<TFrmOs>(j, s("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 10}});
    ASSERT_TRUE(frm);
    EXPECT_EQ(frm->findChild<QLabel*>(s("LblRecebimentosIndisponivel")), nullptr);
    frm->PageControl->setCurrentWidget(frm->TabRecebimentos);
    QCoreApplication::processEvents();
    QTableWidget* g = AchaControle<QTableWidget>(frm, "GrdPgtFatura");
    ASSERT_TRUE(g);
    QStringList titulos;
    for (int c = 0; c < g->columnCount(); ++c)
        titulos << g->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{s("Tipo"), s("Data"), s("Valor"), s("Bom para"), s("Parcela"), s("Baixa"), s("Detalhes")}));
    ASSERT_EQ(g->rowCount(), 2);
    const QString hoje = b.dm->DataServidor().toString(s("dd/MM/yyyy"));
    const auto linha = [g](int i) {
        QStringList l;
        for (int c = 0; c < g->columnCount(); ++c)
            l << (c == 5 ? (g->item(i, c)->checkState() == Qt::Checked ? s("[x]") : s("[ ]")) : g->item(i, c)->text());
        return l.join(s("|"));
    };
    EXPECT_EQ(linha(0), s("CARTÃO|") + hoje + s("|100,00|") + b.dm->DataServidor().addDays(30).toString(s("dd/MM/yyyy")) +
                            s("||[x]|MASTER DÉBITO Nº aut: 777"));
    EXPECT_EQ(linha(1), s("BOLETO|") + hoje + s("|50,00|") + hoje + s("|1/1|[ ]|Nº: 555 ITAU"));
    auto* obs = AchaControle<QLineEdit>(frm, "EdtObsPgt");
    g->setCurrentCell(0, 0);
    EXPECT_EQ(obs->text().trimmed(), s("NA MAQUINA 2"));

    // One click on the slip's box: settled, no date question (good for today), its manual
    // settlement opened, the order paid off and the grid shows it.
    const QRect caixa = g->visualItemRect(g->item(1, 5));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, caixa.center());
    EXPECT_EQ(baixa(2), s("S"));
    EXPECT_EQ(abertas, QStringList{s("TFrmBaixaManualBlt")});
    EXPECT_EQ(status(), s("QUITADA"));
    EXPECT_EQ(g->item(1, 5)->checkState(), Qt::Checked);
    // A click elsewhere in the row changes nothing.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 0)).center());
    EXPECT_EQ(baixa(2), s("S"));

    abertas.clear();
    AchaControle<QPushButton>(frm, "BtnRecebimento")->click();
    ASSERT_EQ(abertas, QStringList{s("TFrmPgtOs")});
    EXPECT_EQ(props.value(s("iCodOS")).toInt(), 10);
    EXPECT_TRUE(props.value(s("bAltData")).toBool());

    usuario(97, 1);
    abertas.clear();
    auto* avulso = frm->PopPgtFatura->findChild<QAction*>(s("PagamentoAvulso"));
    ASSERT_TRUE(avulso);
    EXPECT_EQ(avulso->text(), s("Pagamento Avulso"));
    avulso->trigger();
    ASSERT_EQ(abertas, QStringList{s("TFrmPgtOs")});
    EXPECT_FALSE(props.value(s("bAltData")).toBool());
    if (const char* pasta = getenv("QUELLOX_TELAS"))
        frm->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmOsPagamentos.png"));
}

// ---- "Visualizar Fatura" ------------------------------------------------------------------------

// An order "FATURADA" in no invoice goes back to "EM ABERTO" with its log line; one in another
// status is only told.
TEST_F(TFixturePagamentosOsTest, FaturadaSemFaturaVoltaEmAberto)
{
    ASSERT_TRUE(os.Abre(10));
    EXPECT_FALSE(r.VisualizarFatura());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("A FATURA não foi encontrada."), s("Essa OS retornará para a situação: EM ABERTO.")}));
    EXPECT_EQ(status(), s("EM ABERTO"));
    EXPECT_EQ(os.Status(), s("EM ABERTO"));
    QSqlQuery q(b.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_TIPO, CM_DESCRICAO FROM TAB_LOG")));
    QStringList logs;
    while (q.next())
        logs << q.value(0).toString().trimmed() + s("|") + q.value(1).toString().trimmed();
    EXPECT_TRUE(logs.contains(s("GERAL|OS REABERTA SEM FATURA 10"))) << logs.join(s(" / ")).toStdString();
    EXPECT_TRUE(abertas.isEmpty());

    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_OS = 10"));
    ASSERT_TRUE(os.Abre(10));
    b.msg.ditas.clear();
    EXPECT_FALSE(r.VisualizarFatura());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A FATURA não foi encontrada.")});
    EXPECT_EQ(status(), s("QUITADA"));
}

// An invoice with planned receipts: the cash screen receives them in the manual cash; the
// automatic cash opens receiving with the change given last, or tells that its cash is broken.
TEST_F(TFixturePagamentosOsTest, FaturaComPrevistos)
{
    fatura(150);
    pagamento(1, "PRV", 150, "N");
    Executa(b, s("INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA) VALUES (1, 90, 4, CURRENT_DATE - 2)"));
    Executa(b, s("INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA) VALUES (2, 90, 7.5, CURRENT_DATE)"));
    ASSERT_TRUE(os.Abre(10));
    Executa(b, s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'QUESTIONAR'"));
    EXPECT_TRUE(r.VisualizarFatura());
    ASSERT_EQ(abertas, QStringList{s("TFrmCaixa")});
    EXPECT_EQ(props.value(s("iCodFatura")).toInt(), 90);
    EXPECT_TRUE(props.value(s("bRecebePrevisto")).toBool());

    Executa(b, s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'AUTOMATICO'"));
    Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                 "VALUES (60, 'AUTOMATICO', 'A', 'A', 'N')"));
    Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
    b.dm->iCodCxaAuto = 60;
    abertas.clear();
    EXPECT_TRUE(r.VisualizarFatura());
    ASSERT_EQ(abertas, QStringList{s("TFrmPgtFatura")});
    EXPECT_EQ(props.value(s("icodFatura")).toInt(), 90);
    EXPECT_TRUE(props.value(s("bPrevisto")).toBool());
    EXPECT_TRUE(props.value(s("bCaixaAuto")).toBool());
    EXPECT_EQ(props.value(s("iCodCxa")).toInt(), 60);
    EXPECT_DOUBLE_EQ(props.value(s("dTrocoAnt")).toDouble(), 7.5);
    EXPECT_FALSE(props.value(s("bVisualizar")).toBool());

    // No automatic register: the user is told and nothing opens.
    Executa(b, s("DELETE FROM TAB_DIA_CXA"));
    Executa(b, s("DELETE FROM TAB_CAD_CXA"));
    b.dm->iCodCxaAuto = -1;
    abertas.clear();
    b.msg.ditas.clear();
    r.VisualizarFatura();
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_TRUE(ultima().contains(s("CAIXA AUTOMÁTICO"))) << ultima().toStdString();
}

// ---- the insurer -------------------------------------------------------------------------------

class TFixtureSeguradoraOsTest : public TFixturePagamentosOsTest {
protected:
    void SetUp() override
    {
        TFixturePagamentosOsTest::SetUp();
        Executa(b, s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (3, 'SEGUROS BRASIL')"));
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO', CM_COD_SEG = 3, CM_FRAN_QUIA = 20 WHERE CM_COD_OS = 10"));
        Peca(b, 1, 10, -1, 100, s("OS"));
        Servico(b, {.sos = 1, .os = 10, .liquido = 30});
        Servico(b, {.sos = 2, .os = 10, .liquido = 20, .terceiro = s("S")});
        Executa(b, s("UPDATE TAB_PEC_OS SET CM_COBRADO_DE = 'SEGURADORA' WHERE CM_COD_OS = 10"));
        Executa(b, s("UPDATE TAB_SVC_OS SET CM_COBRADO_DE = 'SEGURADORA' WHERE CM_COD_OS = 10"));
    }
    QStringList cobrados()
    {
        return Linhas(b, s("SELECT 'P' || CM_COD_POS, CM_COBRADO_DE FROM TAB_PEC_OS WHERE CM_COD_OS = 10 UNION ALL "
                           "SELECT 'S' || CM_COD_SOS, CM_COBRADO_DE FROM TAB_SVC_OS WHERE CM_COD_OS = 10"));
    }
    QString seguro()
    {
        return Linhas(b, s("SELECT CM_COD_SEG, CM_FRAN_QUIA, CM_TOT_SEG FROM TAB_CAD_OS WHERE CM_COD_OS = 10")).value(0);
    }
};

// The deductible: a negative value is kept as 0, Esc keeps it, a correction refuses it; what the
// insurer owes follows.
TEST_F(TFixtureSeguradoraOsTest, Franquia)
{
    ASSERT_TRUE(os.Abre(10));
    EXPECT_EQ(seg.NomeSeguradora(), s("SEGUROS BRASIL"));
    b.msg.valores = {30};
    EXPECT_TRUE(seg.DefineFranquia());
    EXPECT_EQ(seguro(), s("3|30.00|120.00"));
    b.msg.valores = {-15};
    EXPECT_TRUE(seg.DefineFranquia());
    EXPECT_EQ(seguro(), s("3|0.00|150.00"));
    b.msg.valores = {};
    EXPECT_FALSE(seg.DefineFranquia());
    EXPECT_EQ(seguro(), s("3|0.00|150.00"));

    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CORRIGINDO' WHERE CM_COD_OS = 10"));
    ASSERT_TRUE(os.Abre(10));
    b.msg.valores = {40};
    b.msg.ditas.clear();
    EXPECT_FALSE(seg.DefineFranquia());
    EXPECT_EQ(ultima(), s("Não é possível alterar VALORES ou o CLIENTE com a opção CORRIGIR. Nesse caso utilize a função de REABRIR."));
    EXPECT_EQ(seguro(), s("3|0.00|150.00"));
    EXPECT_EQ(b.msg.valores.size(), 1); // nothing was asked
}

// Removing the insurer: after the question every line, outsourced services included, is the
// customer's and the insurer's share is recomputed; another station's change of the order makes
// the whole removal go back.
TEST_F(TFixtureSeguradoraOsTest, RetirarSeguradora)
{
    ASSERT_TRUE(os.Abre(10));
    b.msg.respostas = {false};
    EXPECT_FALSE(seg.RetirarSeguradora());
    EXPECT_EQ(cobrados(), (QStringList{s("P1|SEGURADORA"), s("S1|SEGURADORA"), s("S2|SEGURADORA")}));

    // Another station writes the order between reading and removing: nothing of it stays.
    ASSERT_TRUE(os.Abre(10));
    OutraEstacao(b.dm->DBAUTO(), s("UPDATE TAB_CAD_OS SET CM_PRI_OS = 'P9' WHERE CM_COD_OS = 10"));
    b.msg.respostas = {true};
    EXPECT_FALSE(seg.RetirarSeguradora());
    EXPECT_EQ(cobrados(), (QStringList{s("P1|SEGURADORA"), s("S1|SEGURADORA"), s("S2|SEGURADORA")}));
    EXPECT_TRUE(seguro().startsWith(s("3|20.00"))) << seguro().toStdString();

    ASSERT_TRUE(os.Abre(10));
    b.msg.respostas = {true};
    b.msg.ditas.clear();
    EXPECT_TRUE(seg.RetirarSeguradora());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Ao remover a seguradora. Todos os produtos e serviços passarão a ser cobrados do "
                                            "cliente.\rDeseja remover a seguradora selecionada?")});
    EXPECT_EQ(cobrados(), (QStringList{s("P1|CLIENTE"), s("S1|CLIENTE"), s("S2|CLIENTE")}));
    EXPECT_EQ(seguro(), s("-1|20.00|-20.00"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_PROD_SEG, CM_SERV_SEG FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("0.00|0.00")});
    EXPECT_TRUE(seg.NomeSeguradora().isEmpty());

    b.msg.ditas.clear();
    EXPECT_FALSE(seg.RetirarSeguradora());
    EXPECT_EQ(ultima(), s("Nenhuma seguradora selecionada."));
}

// Choosing the insurer: the picker starts with no choice; closed without one nothing is written;
// a choice charges every line to the insurer, also lines charged to the customer before it; a
// closed order refuses it before the picker opens.
TEST_F(TFixtureSeguradoraOsTest, EscolherSeguradora)
{
    Executa(b, s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (5, 'SEGUROS NOVOS')"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_SEG = -1 WHERE CM_COD_OS = 10"));
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_COBRADO_DE = 'CLIENTE' WHERE CM_COD_OS = 10"));
    Executa(b, s("UPDATE TAB_SVC_OS SET CM_COBRADO_DE = 'CLIENTE' WHERE CM_COD_OS = 10"));
    struct Caso {
        int escolha;
        bool gravou;
        QString seguradora;
        QString cobrado;
    };
    for (const Caso& c : {Caso{-1, false, s("-1"), s("CLIENTE")}, Caso{5, true, s("5"), s("SEGURADORA")}}) {
        SCOPED_TRACE(c.escolha);
        ASSERT_TRUE(os.Abre(10));
        QStringList pickers;
        seg.EscolheJanela = [&](const QString& classe, const Janelas::Propriedades&) {
            pickers << classe;
            return c.escolha > 0 ? QVariant(c.escolha) : QVariant();
        };
        EXPECT_EQ(seg.EscolherSeguradora(), c.gravou);
        EXPECT_EQ(pickers, QStringList{s("TFrmSelSeg")});
        EXPECT_EQ(seguro().section(QLatin1Char('|'), 0, 0), c.seguradora);
        EXPECT_EQ(cobrados(), (QStringList{s("P1|") + c.cobrado, s("S1|") + c.cobrado, s("S2|") + c.cobrado}));
    }
    EXPECT_EQ(seg.NomeSeguradora(), s("SEGUROS NOVOS"));

    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_OS = 10"));
    ASSERT_TRUE(os.Abre(10));
    bool abriu = false;
    seg.AbreJanela = [&](const QString&, const Janelas::Propriedades&) {
        abriu = true;
        return 1;
    };
    EXPECT_FALSE(seg.EscolherSeguradora());
    EXPECT_FALSE(abriu);
    EXPECT_EQ(os.sCampoFoco, s("EdtNumOS"));
}

// "Receber da Seguradora" refuses an order without insurer, one not invoiced (even when the
// insurer owes on it) and one with nothing owed; otherwise it opens the receipt that holds the
// order, or a new one with the order in it.
TEST_F(TFixtureSeguradoraOsTest, ReceberDaSeguradora)
{
    struct {
        const char* status;
        int codSeg;
        double totSeg;
        QString aviso;
    } recusas[] = {
        {"FATURADA", -1, 80, s("Necessário definir uma seguradora antes de receber.")},
        {"EM ABERTO", 3, 80, s("Para receber da seguradora. É necessário que a OS esteja com a situação: FATURADA ou QUITADA.")},
        {"CAIXA", 3, 80, s("Para receber da seguradora. É necessário que a OS esteja com a situação: FATURADA ou QUITADA.")},
        {"QUITADA", 3, 0, s("O TOTAL a receber da seguradora(TOTAL DA OS - FRANQUIA) deve ser maior que zero.")},
    };
    for (const auto& c : recusas) {
        SCOPED_TRACE(c.status);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ?, CM_COD_SEG = ?, CM_TOT_SEG = ? WHERE CM_COD_OS = 10"),
                {s(c.status), c.codSeg, c.totSeg});
        ASSERT_TRUE(os.Abre(10));
        b.msg.ditas.clear();
        EXPECT_FALSE(seg.ReceberDaSeguradora());
        EXPECT_EQ(b.msg.Textos(), QStringList{c.aviso});
        EXPECT_TRUE(abertas.isEmpty());
    }

    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'FATURADA', CM_COD_SEG = 3, CM_TOT_SEG = 130 WHERE CM_COD_OS = 10"));
    ASSERT_TRUE(os.Abre(10));
    EXPECT_TRUE(seg.ReceberDaSeguradora());
    ASSERT_EQ(abertas, QStringList{s("TFrmRecebSeguradora")});
    EXPECT_EQ(props.value(s("iCodSeg")).toInt(), 3);
    EXPECT_EQ(props.value(s("iCodReceb")).toInt(), -1);
    EXPECT_EQ(props.value(s("iCodOSPagar")).toInt(), 10);
    EXPECT_DOUBLE_EQ(props.value(s("dValorOS")).toDouble(), 130.0);

    Executa(b, s("INSERT INTO TAB_RECEB_SEG (CM_COD_RECEB_SEG, CM_COD_SEG) VALUES (44, 3)"));
    Executa(b, s("INSERT INTO TAB_CTR_RECEB_OS_SEG (CM_COD_CTR_RECEB_OS_SEG, CM_COD_RECEB_SEG, CM_COD_SEG, CM_COD_OS) "
                 "VALUES (1, 44, 3, 10)"));
    abertas.clear();
    EXPECT_TRUE(seg.ReceberDaSeguradora());
    ASSERT_EQ(abertas, QStringList{s("TFrmRecebSeguradora")});
    EXPECT_EQ(props.value(s("iCodReceb")).toInt(), 44);
    EXPECT_EQ(props.value(s("iCodOSPagar")).toInt(), -1);
}

// The insurer's tab inside "Extras", between "Devoluções" and "Recebimentos": the name and the
// deductible shown, and the removal through its picture.
TEST_F(TFixtureSeguradoraOsTest, AbaSeguradoraNaJanela)
{
    std::unique_ptr<QDialog> j;
    auto* frm = MostraJanela<TFrmOs>(j, s("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 10}});
    ASSERT_TRUE(frm);
    const int extras = frm->PageControl->indexOf(frm->PageExtras);
    ASSERT_GE(extras, 1);
    EXPECT_EQ(frm->PageControl->tabText(extras), s("Extras"));
    EXPECT_EQ(frm->PageControl->tabText(extras - 1), s("Devoluções"));
    EXPECT_EQ(frm->PageControl->tabText(extras + 1), s("Recebimentos"));
    EXPECT_EQ(frm->PageExtras->tabText(frm->PageExtras->indexOf(frm->TabSeguradora)), s("Seguradora"));
    EXPECT_EQ(AchaControle<QLineEdit>(frm, "EdtSeguradora")->text(), s("SEGUROS BRASIL"));
    EXPECT_EQ(AchaControle<QLineEdit>(frm, "EdtFranquia")->text(), s("20,00"));
    EXPECT_EQ(AchaControle<QPushButton>(frm, "ImgRetirarSeguradora")->toolTip(), s("Retirar seguradora"));
    b.msg.respostas = {true};
    AchaControle<QPushButton>(frm, "ImgRetirarSeguradora")->click();
    EXPECT_EQ(cobrados(), (QStringList{s("P1|CLIENTE"), s("S1|CLIENTE"), s("S2|CLIENTE")}));
    EXPECT_TRUE(frm->EdtSeguradora->text().isEmpty());
    b.msg.valores = {35};
    AchaControle<QPushButton>(frm, "BtnFranquia")->click();
    EXPECT_EQ(frm->EdtFranquia->text(), s("35,00"));
    if (const char* pasta = getenv("QUELLOX_TELAS")) {
        frm->PageControl->setCurrentWidget(frm->PageExtras);
        frm->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmOsSeguradora.png"));
    }
}

} // namespace
