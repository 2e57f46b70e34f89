// Customer returns on a fresh database: sale 5 (number 41, customer 7) of two equal items of
// product 1 at 50,00 with a discount of 10,00 (total 90,00), invoiced on invoice 90. The worked
// example of the shares; the conclusion as a table of how the invoice's balance ends (0, a
// refund, an extra payment, a dialog closed unfinished and taken up again, never invoiced with
// and without a delivery charge), checked on the origin's lines, stock, the invoice and the
// payments; a line returned twice; a conclusion that fails half-way; the exchange; the cancel;
// a service order's service discount.
#include "core/Utf8.h"
#include "orders/BaseOs.h"
#include "sales/Devolucao.h"
#include "sales/ImpDev.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

using namespace BaseOs;

namespace {

class TBaseDevolucaoTest : public ::testing::Test {
protected:
    TTesteBanco b;
    QStringList abertas;
    QList<Janelas::Propriedades> props;
    // What each stand-in dialog does to the tables, by class.
    QHash<QString, std::function<Janelas::TResposta()>> acoes;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_FAN_TAS) VALUES (7, 'JOSE DA SILVA', "
                "'11144477735', 'ZE')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                "CM_QTD_RSV, CM_QTD_DSP, CM_VAL_VND, CM_COD_AUT, CM_UNI_DAD) VALUES (1, 'OLEO', 'AT', 10, 0, 10, 0, 10, 50, "
                "'OL1', 'UN')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                "CM_QTD_RSV, CM_QTD_DSP, CM_VAL_VND, CM_COD_AUT, CM_UNI_DAD) VALUES (2, 'FILTRO', 'AT', 10, 0, 10, 0, 10, 80, "
                "'FI2', 'UN')"));
        Venda(5, 41, s("FATURADA"), 0);
        Fatura(90, 5, 90);
    }

    void Venda(int iCod, int iNumero, const QString& sStatus, double dEntrega)
    {
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_VAL_TOT, "
                "CM_VAL_DES, CM_VAL_ENTREGA, CM_VAL_SINAL, CM_DAT_VND) VALUES (?, ?, 'VENDA', 'EM ABERTO', 7, 'JOSE DA SILVA', "
                "?, 10, ?, 0, CURRENT_TIMESTAMP)"),
              {iCod, iNumero, 90 + dEntrega, dEntrega});
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, "
                "CM_UNI_ADE, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_DES, CM_TIP, CM_DAT_SAI) VALUES (?, ?, '001', "
                "1, 'OL1', 'OLEO', 'UN', 2, 50, 100, 90, 0, 'RS', CURRENT_TIMESTAMP)"),
              {iCod * 10, iCod});
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ?"), {sStatus, iCod});
    }
    // An invoice of the sale with one cash payment of dPago (none when 0).
    void Fatura(int iFat, int iVnd, double dPago)
    {
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) VALUES (?, 12, 7, CURRENT_DATE, 'EM', 'NORMAL', 90, 0, 0, 90)"),
              {iFat});
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                "CM_VALOR_DOC, CM_CART_ERA) VALUES (?, ?, 'VENDA', -1, ?, 90, 'N')"),
              {iFat + 1, iFat, iVnd});
        if (dPago > 0)
            Pagamento(iFat, dPago);
    }
    // A cash payment; bProcessado false: typed in receiving and not concluded.
    void Pagamento(int iFat, double dValor, bool bProcessado = true)
    {
        const int iCod = b.Valor(s("SELECT COALESCE(MAX(CM_COD_PGT), 0) + 1 FROM TAB_PGT_VND")).toInt() + 100;
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, "
                "CM_BAX_PGT, CM_PRO_CES) VALUES (?, ?, 7, 'DIN', ?, CURRENT_TIMESTAMP, 'S', ?)"),
              {iCod, iFat, dValor, bProcessado ? s("S") : s("N")});
    }

    std::unique_ptr<TDevolucao> Nova(const char* sTipo = "VENDA", int iNumero = 41)
    {
        auto d = std::make_unique<TDevolucao>(*b.dm);
        d->AbreJanela = [this](const QString& c, const Janelas::Propriedades& p) {
            abertas << c;
            props << p;
            return acoes.contains(c) ? acoes.value(c)() : Janelas::TResposta(0);
        };
        d->Imprime = [this](int, int, bool bComPgt) { abertas << (bComPgt ? s("impressão com pagamentos") : s("impressão")); };
        d->Novo();
        EXPECT_TRUE(d->DefineOrigem(s(sTipo), iNumero)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        return d;
    }
    int LinhaDe(const TDevolucao& d, int iCodPk) const
    {
        for (int i = 0; i < d.LinhasOrigem.size(); ++i)
            if (d.LinhasOrigem[i].iCodPk == iCodPk)
                return i;
        return -1;
    }
    QString Status(int iCodDev)
    {
        return b.Valor(s("SELECT CM_STA_TUS FROM TAB_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ?"), {iCodDev}).toString().trimmed();
    }
    // The sale: status, discount, total; its lines: quantity, total, net value.
    QStringList Venda5()
    {
        return Linhas(b, s("SELECT CM_STA_TUS, CM_VAL_DES, CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = 5")) +
               Linhas(b, s("SELECT CM_COD_EST, CM_QTD_ITE, CM_VAL_TOT, CM_VAL_LIQ, CM_TIP FROM TAB_ITE_VND WHERE CM_COD_VND = 5 "
                           "ORDER BY CM_COD_ITE_VND"));
    }
    // The invoice: its line's value, subtotal, discount and total.
    QString Fatura90()
    {
        return Linhas(b, s("SELECT I.CM_VALOR_DOC, F.CM_SUB_TOT, F.CM_TOT_DES, F.CM_TOT_TAL FROM TAB_FATURA F JOIN "
                           "TAB_ITENS_FATURA I ON I.CM_COD_FATURA = F.CM_COD_FATURA WHERE F.CM_COD_FATURA = 90"))
            .value(0);
    }
    QString Estoque(int iCodEst = 1)
    {
        return Linhas(b, s("SELECT CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst}).value(0);
    }
};

// The worked example: one of the two items returned. The line is worth its net unit value 45,00;
// at the conclusion its share of the discount is 5,00, the sale keeps a discount of 5,00 and a
// total of 45,00, and the invoice line follows. A third unit of the line is refused; 1 then 1
// more makes one line of 2 worth 2 × 45,00.
TEST_F(TBaseDevolucaoTest, ValoresDaDevolucaoDeUmItem)
{
    auto d = Nova();
    ASSERT_EQ(d->LinhasOrigem.size(), 1);
    EXPECT_EQ(d->LinhasOrigem[0].iLiquido.Texto(), s("90,00"));
    EXPECT_EQ(d->LinhasOrigem[0].Desconto().Texto(), s("10,00"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_TIP_ORG, CM_COD_ORG, CM_NUM_ORG, CM_STA_TUS FROM "
                          "TAB_DEV_PROD_CLI")),
              QStringList{s("7|JOSE DA SILVA|11144477735|VENDA|5|41|ABERTO")});
    b.msg.quantidades = {s("1"), s("2"), s("1")};
    ASSERT_TRUE(d->DevolverSelecionado(0));
    EXPECT_FALSE(d->DevolverSelecionado(0)); // 1 + 2 > 2
    EXPECT_TRUE(b.msg.Textos().contains(s("A quantidade a ser devolvida é maior que a quantidade do produto na origem.")));
    ASSERT_TRUE(d->DevolverSelecionado(0));
    EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_DEV, CM_VAL_UNIT, CM_VAL_TOT, CM_TIP_DEV, CM_TIP_ITEM, CM_COD_PK, CM_UNI_DAD, "
                          "CM_COD_PROD FROM TAB_ITEM_DEV_PROD_CLI")),
              QStringList{s("2.00|45.00|90.00|DEVOLUÇÃO|PROD|50|UN|OL1")});

    // Back to one returned unit: the shares of the worked example.
    b.Sql(s("UPDATE TAB_ITEM_DEV_PROD_CLI SET CM_QTD_DEV = 1, CM_VAL_TOT = 45"));
    const QString antes = Estoque();
    acoes[s("TFrmPgtDevProdCli")] = [] { return 0; };
    b.msg.respostas = {true, false};
    EXPECT_EQ(d->Concluir(), TDevolucao::TFim::Pagamento);
    EXPECT_EQ(Venda5(), (QStringList{s("FATURADA|5.00|45.00"), s("1|1.00|50.00|45.00|VD")}));
    EXPECT_EQ(Fatura90(), s("45.00|45.00|0.00|45.00"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_TOT FROM TAB_DEV_PROD_CLI")), QStringList{s("45.00")});
    EXPECT_NE(Estoque(), antes);
    EXPECT_EQ(Estoque(), s("9.00|0.00|9.00"));
}

// How a conclusion ends, by the invoice's balance after the return of one item (45,00 less):
// the dialog the balance asks for, what that dialog does, the return's state, and the invoice's
// balance left.
struct TCasoConclusaoDev {
    const char* nome;
    double dPago;          // cash paid on invoice 90 (total 90,00)
    bool bTrocaPorFiltro;  // the returned item exchanged for product 2 (80,00)
    const char* dialogo;   // the class the balance opens ("" none)
    const char* valor;     // the amount it is given
    bool bDialogoConclui;  // the dialog settles the balance
    bool bDigitaPagamento; // receiving is left with the payment typed, not concluded
    const char* status;
    const char* saldo;
};

class TConclusaoDevolucaoTest : public TBaseDevolucaoTest, public ::testing::WithParamInterface<TCasoConclusaoDev> {};

TEST_P(TConclusaoDevolucaoTest, SaldoDaFatura)
{
    const TCasoConclusaoDev& c = GetParam();
    b.Sql(s("DELETE FROM TAB_PGT_VND"));
    Pagamento(90, c.dPago);
    auto d = Nova();
    b.msg.quantidades = {s("1")};
    if (c.bTrocaPorFiltro) {
        acoes[s("TFrmPesqProdGeral")] = [] { return Janelas::TResposta(1, QVariant::fromValue(QList<TProdutoEscolhido>{{2, s("1")}})); };
        ASSERT_TRUE(d->TrocarCadastrado(0)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Linhas(b, s("SELECT CM_COD_VND, CM_COD_EST, CM_QTD_ITE, CM_VAL_TOT, CM_TIP FROM TAB_ITE_VND WHERE "
                              "CM_COD_DEV_CLI IS NOT NULL")),
                  QStringList{s("-|2|1.00|80.00|RS")});
        EXPECT_EQ(Estoque(2), s("10.00|1.00|9.00"));
    } else {
        ASSERT_TRUE(d->DevolverSelecionado(0));
    }
    acoes[s("TFrmPgtDevProdCli")] = [this, &c] {
        if (c.bDialogoConclui) {
            // What its "Concluir" leaves for a payable refund: the change row and the state.
            b.Sql(s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_COD_FATURA, CM_VAL_TROCO) VALUES (1, 90, 45)"));
            b.Sql(s("UPDATE TAB_DEV_PROD_CLI SET CM_STA_TUS = 'CONCLUIDA' WHERE CM_STA_TUS = 'PAGAMENTO'"));
        }
        return c.bDialogoConclui ? 1 : 0;
    };
    acoes[s("TFrmPgtFatura")] = [this, &c] {
        if (c.bDialogoConclui || c.bDigitaPagamento)
            Pagamento(90, 35, c.bDialogoConclui);
        return c.bDialogoConclui ? 1 : 0;
    };
    abertas.clear();
    props.clear();
    b.msg.respostas = {true, true};
    const auto fim = d->Concluir();
    EXPECT_EQ(Status(d->iCodDev), s(c.status));
    EXPECT_EQ(fim, QString::fromLatin1(c.status) == s("CONCLUIDA") ? TDevolucao::TFim::Concluida : TDevolucao::TFim::Pagamento);
    EXPECT_EQ(d->Saldo().Texto(), s(c.saldo));
    if (*c.dialogo) {
        ASSERT_FALSE(abertas.isEmpty());
        EXPECT_EQ(abertas.first(), s(c.dialogo));
        QStringList dados;
        for (const auto& [nome, v] : props.first())
            dados << QString::fromLatin1(nome) + s("=") + v.toString();
        EXPECT_TRUE(dados.contains(s(c.valor))) << dados.join(QLatin1Char(' ')).toStdString();
    } else {
        EXPECT_TRUE(abertas.isEmpty() || !abertas.first().startsWith(s("TFrm")));
    }
    // The origin keeps one unit of oil (and the filter that replaced the other one).
    const QStringList ficam = c.bTrocaPorFiltro ? QStringList{s("1|1.00"), s("2|1.00")} : QStringList{s("1|1.00")};
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_EST, CM_QTD_ITE FROM TAB_ITE_VND WHERE CM_COD_VND = 5 ORDER BY CM_COD_EST")), ficam);
    EXPECT_EQ(Fatura90(), c.bTrocaPorFiltro ? s("125.00|125.00|0.00|125.00") : s("45.00|45.00|0.00|45.00"));
    EXPECT_EQ(Estoque(), s("9.00|0.00|9.00"));
    if (QString::fromLatin1(c.status) == s("CONCLUIDA"))
        EXPECT_EQ(abertas.last(), s("impressão com pagamentos"));

    if (QString::fromLatin1(c.status) == s("PAGAMENTO")) {
        // Opened again, only the money part runs; this time the dialog settles it.
        const QStringList venda = Venda5();
        const QString fatura = Fatura90();
        TDevolucao outra(*b.dm);
        outra.AbreJanela = d->AbreJanela;
        outra.Imprime = d->Imprime;
        ASSERT_TRUE(outra.Abre(d->iCodDev));
        abertas.clear();
        TCasoConclusaoDev agora = c;
        agora.bDialogoConclui = true;
        acoes[s("TFrmPgtDevProdCli")] = [this] {
            b.Sql(s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_COD_FATURA, CM_VAL_TROCO) VALUES (2, 90, 45)"));
            return 1;
        };
        acoes[s("TFrmPgtFatura")] = [this, &c] {
            if (c.bDigitaPagamento)
                b.Sql(s("UPDATE TAB_PGT_VND SET CM_PRO_CES = 'S'")); // its conclusion
            else
                Pagamento(90, 35);
            return 1;
        };
        b.msg.respostas = {false};
        EXPECT_EQ(outra.Concluir(), TDevolucao::TFim::Concluida);
        EXPECT_EQ(abertas.value(0), s(c.dialogo));
        EXPECT_EQ(Status(d->iCodDev), s("CONCLUIDA"));
        EXPECT_EQ(Venda5(), venda);
        EXPECT_EQ(Fatura90(), fatura);
        EXPECT_EQ(outra.Saldo().Texto(), s("0,00"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devolucao, TConclusaoDevolucaoTest,
    ::testing::Values(
        TCasoConclusaoDev{"SaldoZero", 45, false, "", "", false, false, "CONCLUIDA", "0,00"},
        TCasoConclusaoDev{"Reembolso", 90, false, "TFrmPgtDevProdCli", "dTotDevolucao=45", true, false, "CONCLUIDA", "0,00"},
        TCasoConclusaoDev{"ReembolsoInterrompido", 90, false, "TFrmPgtDevProdCli", "dTotDevolucao=45", false, false,
                          "PAGAMENTO", "-45,00"},
        TCasoConclusaoDev{"PagamentoAMais", 90, true, "TFrmPgtFatura", "bPgtDevolucao=true", true, false, "CONCLUIDA",
                          "0,00"},
        TCasoConclusaoDev{"PagamentoAMaisInterrompido", 90, true, "TFrmPgtFatura", "icodFatura=90", false, false, "PAGAMENTO",
                          "35,00"},
        TCasoConclusaoDev{"PagamentoDigitadoSemConcluir", 90, true, "TFrmPgtFatura", "dTrocoAnt=0", false, true,
                          "PAGAMENTO", "0,00"}),
    [](const ::testing::TestParamInfo<TCasoConclusaoDev>& i) { return std::string(i.param.nome); });

// A sale never invoiced (in the portfolio) returned whole: cancelled, unless a delivery charge
// still stands on it; the return is concluded at once, printed without refunds.
TEST_F(TBaseDevolucaoTest, NaoFaturadaCancelaSemEntrega)
{
    for (const double dEntrega : {0.0, 10.0}) {
        const int iVnd = dEntrega > 0 ? 7 : 6;
        Venda(iVnd, 40 + iVnd, s("CARTEIRA"), dEntrega);
        auto d = Nova("VENDA", 40 + iVnd);
        EXPECT_EQ(d->iCodFatura, -1);
        abertas.clear();
        b.msg.ditas.clear();
        b.msg.respostas = {true, true, true};
        EXPECT_TRUE(d->DevolverTodos());
        EXPECT_EQ(Status(d->iCodDev), s("CONCLUIDA"));
        EXPECT_TRUE(b.msg.Textos().contains(s("A origem selecionada não foi faturada, portanto, não existem valores a serem "
                                              "devolvidos.")));
        EXPECT_EQ(abertas, QStringList{s("impressão")});
        EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iVnd}),
                  QStringList{dEntrega > 0 ? s("CARTEIRA|10.00") : s("CANCELADA|0.00")});
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iVnd}), 0);
    }
}

// The return's lines and an exchange's replacements keep three decimals of quantity, as the
// sale's and the order's lines do: a quantity typed past them would be stored cut while its value
// took the figure typed. Each entry refuses a fourth decimal and writes nothing.
TEST_F(TBaseDevolucaoTest, QuantidadeAlemDosMilesimosRecusada)
{
    struct Caso {
        const char* nome;
        QStringList quantidades; // what the quantity prompts are answered
        QList<TProdutoEscolhido> escolhidos;
        int acao; // 0 return, 1 exchange for a registered product, 2 exchange for a loose one
    } casos[] = {
        {"returned", {s("0,3355")}, {}, 0},
        {"exchanged by a registered product", {s("1")}, {{2, s("1,1255")}}, 1},
        {"exchanged by a loose product", {s("1"), s("1,0005")}, {}, 2},
    };
    for (const Caso& c : casos) {
        auto d = Nova();
        acoes[s("TFrmPesqProdGeral")] = [&c] { return Janelas::TResposta(1, QVariant::fromValue(c.escolhidos)); };
        acoes[s("TfrmInfoDescProd")] = [] { return Janelas::TResposta(1, QVariant(s("TAMPA"))); };
        b.msg.ditas.clear();
        b.msg.quantidades = c.quantidades;
        b.msg.valores = {10};
        const QString estoque = Estoque(2);
        const bool feito = c.acao == 0 ? d->DevolverSelecionado(0) : c.acao == 1 ? d->TrocarCadastrado(0) : d->TrocarAvulso(0);
        EXPECT_FALSE(feito) << c.nome;
        EXPECT_TRUE(b.msg.Textos().contains(s("Quantidade inválida! Informe a quantidade com até três casas decimais.")))
            << c.nome << " " << b.msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITEM_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ?"), {d->iCodDev}), 0) << c.nome;
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_DEV_CLI IS NOT NULL")), 0) << c.nome;
        EXPECT_EQ(Estoque(2), estoque) << c.nome;
        b.msg.respostas = {true};
        d->Cancelar(false);
    }
}

// A sale's line keeps its quantity to the thousandth (1,255 of oil at 10,00: 12,55). Returned by
// hand or with the whole sale, the return's line holds 1,255 worth 12,55, the refund asked is
// 12,55 and the stock takes back exactly what left; the return window shows the thousandths.
// (Kept at two decimals, the whole sale's return stored 1,26 worth 12,60, more than was paid,
// and the line could not be returned by hand at all.)
TEST_F(TBaseDevolucaoTest, LinhaComMilesimosDevolvidaPeloQueGuarda)
{
    b.Sql(s("UPDATE TAB_ITE_VND SET CM_QTD_ITE = 1.255, CM_VAL_UNI = 10, CM_VAL_TOT = 12.55, CM_VAL_LIQ = 12.55 WHERE "
            "CM_COD_VND = 5"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_DES = 0, CM_VAL_TOT = 12.55 WHERE CM_COD_VND = 5"));
    b.Sql(s("UPDATE TAB_FATURA SET CM_SUB_TOT = 12.55, CM_TOT_TAL = 12.55 WHERE CM_COD_FATURA = 90"));
    b.Sql(s("UPDATE TAB_ITENS_FATURA SET CM_VALOR_DOC = 12.55 WHERE CM_COD_FATURA = 90"));
    b.Sql(s("UPDATE TAB_PGT_VND SET CM_VAL_PGT = 12.55 WHERE CM_COD_FATURA = 90"));
    const QString vendido = Estoque();
    for (const bool bTodos : {false, true}) {
        auto d = Nova();
        ASSERT_EQ(d->LinhasOrigem.size(), 1);
        EXPECT_DOUBLE_EQ(d->LinhasOrigem[0].dQtd, 1.255);
        b.msg.ditas.clear();
        if (!bTodos) {
            b.msg.quantidades = {s("1,255")};
            ASSERT_TRUE(d->DevolverSelecionado(0)) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Linhas(b, s("SELECT CAST(CM_QTD_DEV AS VARCHAR(24)), CM_VAL_UNIT, CM_VAL_TOT FROM TAB_ITEM_DEV_PROD_CLI "
                               "WHERE CM_COD_DEV_CLI = ?"),
                             {d->iCodDev}),
                      QStringList{s("1.255|10.00|12.55")});
            b.msg.respostas = {true};
            d->Cancelar(false);
            EXPECT_EQ(Estoque(), vendido);
            continue;
        }
        acoes[s("TFrmPgtDevProdCli")] = [] { return 0; };
        abertas.clear();
        props.clear();
        b.msg.respostas = {true, true, true, false};
        EXPECT_TRUE(d->DevolverTodos());
        EXPECT_EQ(Linhas(b, s("SELECT CAST(CM_QTD_DEV AS VARCHAR(24)), CM_VAL_TOT FROM TAB_ITEM_DEV_PROD_CLI WHERE "
                           "CM_COD_DEV_CLI = ?"),
                         {d->iCodDev}),
                  QStringList{s("1.255|12.55")});
        EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_TOT FROM TAB_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ?"), {d->iCodDev}),
                  QStringList{s("12.55")});
        ASSERT_FALSE(abertas.isEmpty());
        EXPECT_EQ(abertas.first(), s("TFrmPgtDevProdCli"));
        QStringList dados;
        for (const auto& [nome, v] : props.first())
            dados << QString::fromLatin1(nome) + s("=") + v.toString();
        EXPECT_TRUE(dados.contains(s("dTotDevolucao=12.55"))) << dados.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = 5")), 0);
        EXPECT_EQ(Estoque(), s("10.00|0.00|10.00"));
    }
}

// A conclusion that fails half-way (the second returned line was removed from the origin by
// another station) changes nothing: the first line, the sale, the invoice and the state stay.
TEST_F(TBaseDevolucaoTest, FalhaNoMeioNaoMudaNada)
{
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_DES_ITE, CM_UNI_ADE, "
            "CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_DES, CM_TIP) VALUES (51, 5, '002', -1, 'BRINDE', 'UN', 1, "
            "0, 0, 0, 0, 'VD')"));
    auto d = Nova();
    ASSERT_EQ(d->LinhasOrigem.size(), 2);
    b.msg.quantidades = {s("1"), s("1")};
    ASSERT_TRUE(d->DevolverSelecionado(LinhaDe(*d, 50)));
    ASSERT_TRUE(d->DevolverSelecionado(LinhaDe(*d, 51)));
    b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 51"));
    const QStringList venda = Venda5();
    const QString fatura = Fatura90(), estoque = Estoque();
    b.msg.respostas = {true};
    EXPECT_EQ(d->Concluir(), TDevolucao::TFim::Nada);
    EXPECT_EQ(Status(d->iCodDev), s("ABERTO"));
    EXPECT_EQ(Venda5(), venda);
    EXPECT_EQ(Fatura90(), fatura);
    EXPECT_EQ(Estoque(), estoque);
    EXPECT_TRUE(abertas.isEmpty());
    // A second conclusion of one return is refused as a whole.
    b.Sql(s("UPDATE TAB_DEV_PROD_CLI SET CM_STA_TUS = 'CONCLUIDA'"));
    EXPECT_EQ(d->Concluir(), TDevolucao::TFim::Concluida);
    EXPECT_EQ(Venda5(), venda);
}

// An exchange's replacement is reserved while the return is open; a "TROCA" line cannot be
// removed; cancelling takes the lines, the replacement (its reservation with it) and the header.
TEST_F(TBaseDevolucaoTest, CancelarLevaTrocasELinhas)
{
    auto d = Nova();
    acoes[s("TFrmPesqProdGeral")] = [] { return Janelas::TResposta(1, QVariant::fromValue(QList<TProdutoEscolhido>{{2, s("1")}})); };
    b.msg.quantidades = {s("1")};
    ASSERT_TRUE(d->TrocarCadastrado(0));
    EXPECT_EQ(Estoque(2), s("10.00|1.00|9.00"));
    ASSERT_EQ(d->Linhas.size(), 1);
    EXPECT_EQ(d->Linhas[0].sTipoDev, s("TROCA"));
    // The replacement shows among the origin's lines, but is not given back by this return.
    const int iTroca = LinhaDe(*d, b.Valor(s("SELECT CM_COD_ITE_VND FROM TAB_ITE_VND WHERE CM_COD_DEV_CLI IS NOT NULL")).toInt());
    ASSERT_GE(iTroca, 0);
    EXPECT_FALSE(d->DevolverSelecionado(iTroca));
    EXPECT_FALSE(d->RemoverItem(0));
    EXPECT_TRUE(b.msg.Textos().contains(
        s("Os PRODUTOS trocados não podem ser removidos. Para removê-los é necessário cancelar a devolução.")));
    // Refused for stock with the stock check on: nothing more is written.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VND_BAL_PROD_DISP = 'S'"));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_DSP = 0 WHERE CM_COD_EST = 2"));
    b.msg.quantidades = {s("1")};
    EXPECT_FALSE(d->TrocarCadastrado(0));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_DEV_CLI IS NOT NULL")), 1);
    EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_DEV, CM_QTD_TROCA FROM TAB_ITEM_DEV_PROD_CLI")), QStringList{s("1.00|1.00")});
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_DSP = 9 WHERE CM_COD_EST = 2"));

    b.msg.respostas = {true};
    EXPECT_TRUE(d->Cancelar());
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_DEV_PROD_CLI")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITEM_DEV_PROD_CLI")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_DEV_CLI IS NOT NULL")), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_RSV FROM TAB_CAD_PROD WHERE CM_COD_EST = 2")), QStringList{s("0.00")});
    EXPECT_EQ(Venda5(), (QStringList{s("FATURADA|10.00|90.00"), s("1|2.00|100.00|90.00|VD")}));
}

// A service order without a general discount whose returned service carried an item discount:
// that share comes off the services' discount, not the products'.
TEST_F(TBaseDevolucaoTest, ServicoDaOsReduzODescontoDeServicos)
{
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_DAT_SAI, CM_VAL_PCS, "
            "CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_PLC_VEC) VALUES (20, 'OS', 123, 7, 'JOSE', 'QUITADA', "
            "CURRENT_DATE, 0, 200, 4, 20, 0, 176, 'ABC1234')"));
    b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, "
            "CM_VAL_TOT, CM_VAL_LIQ, CM_SAI_OS) VALUES (21, 20, 123, 3, 'S3', 'ALINHAMENTO', 2, 100, 200, 180, CURRENT_DATE)"));
    auto d = Nova("OS", 123);
    ASSERT_EQ(d->LinhasOrigem.size(), 1);
    EXPECT_EQ(d->LinhasOrigem[0].sTipoItem, s("SV"));
    b.msg.quantidades = {s("1,5"), s("1")};
    EXPECT_FALSE(d->DevolverSelecionado(0));
    ASSERT_TRUE(d->DevolverSelecionado(0));
    EXPECT_EQ(Linhas(b, s("SELECT CM_UNI_DAD, CM_VAL_UNIT, CM_VAL_TOT, CM_COD_EST FROM TAB_ITEM_DEV_PROD_CLI")),
              QStringList{s("SV|90.00|90.00|3")});
    b.msg.respostas = {true, false};
    EXPECT_EQ(d->Concluir(), TDevolucao::TFim::Concluida); // never invoiced
    EXPECT_EQ(Linhas(b, s("SELECT CM_DES_PC, CM_DES_SV, CM_VAL_SVS, CM_VAL_TOT, CM_STA_TUS FROM TAB_CAD_OS")),
              QStringList{s("4.00|10.00|100.00|86.00|QUITADA")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_SV, CM_VAL_TOT, CM_VAL_LIQ FROM TAB_SVC_OS")), QStringList{s("1|100.00|90.00")});
}

// Exchanges on a service order: a loose replacement and a registered one wait as "OC" rows of no
// order; the conclusion makes them the order's ("OS"), the exchanged line goes once emptied, and
// the order's totals follow. They keep their return's key, as a sale's replacements do, so the
// return's print lists them under "PRODUTOS INCLUÍDOS" (it printed none and 0,00 once the
// conclusion had cleared the key).
TEST_F(TBaseDevolucaoTest, TrocasNaOsEntramNaOrdem)
{
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_DAT_SAI, CM_VAL_PCS, "
            "CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_PLC_VEC) VALUES (20, 'OS', 123, 7, 'JOSE', 'EM ABERTO', "
            "CURRENT_DATE, 60, 0, 0, 0, 0, 60, 'ABC1234')"));
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
            "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_SAI_OS) VALUES (22, 20, 123, 'OC', 1, 'OL1', 'OLEO', 'UN', 2, 30, "
            "60, 60, CURRENT_DATE)"));
    b.Sql(s("UPDATE TAB_PEC_OS SET CM_TIP = 'OS' WHERE CM_COD_POS = 22"));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CARTEIRA' WHERE CM_COD_OS = 20"));
    auto d = Nova("OS", 123);
    ASSERT_EQ(d->LinhasOrigem.size(), 1);
    acoes[s("TfrmInfoDescProd")] = [] { return Janelas::TResposta(1, s("OLEO SINTETICO")); };
    acoes[s("TFrmPesqProdGeral")] = [] { return Janelas::TResposta(1, QVariant::fromValue(QList<TProdutoEscolhido>{{2, s("1")}})); };
    b.msg.quantidades = {s("1"), s("1"), s("1")};
    b.msg.valores = {25};
    ASSERT_TRUE(d->TrocarAvulso(0)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(d->TrocarCadastrado(LinhaDe(*d, 22))) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_TOT, CM_PLC_VEC FROM TAB_PEC_OS "
                          "WHERE CM_COD_DEV_CLI = ? ORDER BY CM_COD_POS"),
                    {d->iCodDev}),
              (QStringList{s("-|OC|-1|OLEO SINTETICO|1.00|25.00|ABC1234"), s("-|OC|2|FILTRO|1.00|80.00|ABC1234")}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_DEV, CM_QTD_TROCA, CM_TIP_DEV FROM TAB_ITEM_DEV_PROD_CLI")),
              QStringList{s("2.00|2.00|TROCA")});
    b.msg.respostas = {true, false};
    EXPECT_EQ(d->Concluir(), TDevolucao::TFim::Concluida);
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_DEV_CLI, CM_QTD_POS FROM TAB_PEC_OS ORDER BY "
                          "CM_COD_POS")).size(),
              2);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = 20 AND CM_TIP = 'OS' AND CM_COD_DEV_CLI = ?"),
                    {d->iCodDev}),
              2);
    TFrmDMImpDev impressao(*b.dm);
    impressao.iCodDev = d->iCodDev;
    impressao.iCodCli = 7;
    impressao.CarregarInfo();
    QStringList incluidos;
    for (const QVariantMap& m : impressao.Linhas)
        if (m.value(s("GRUPO")).toInt() == 2)
            incluidos << m.value(s("C4")).toString() + s("|") + m.value(s("C6")).toString();
    EXPECT_EQ(incluidos, (QStringList{s("OLEO SINTETICO|25,00"), s("FILTRO|80,00")}));
    EXPECT_EQ(impressao.lblTotalIncluidos, s("105,00"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_POS = 22")), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PCS, CM_VAL_TOT, CM_STA_TUS FROM TAB_CAD_OS")), QStringList{s("105.00|105.00|CARTEIRA")});
}

} // namespace

// The window still shows the return open while another computer concluded it, left it waiting
// for its refund or cancelled it: neither a returned line nor an exchange is written, and an
// exchange's replacement holds no stock.
TEST_F(TBaseDevolucaoTest, ReturnClosedAtAnotherComputerTakesNoLine)
{
    struct TCaso {
        const char* nome;
        const char* sql; // what the other computer did to the header
    };
    const TCaso casos[] = {
        {"concluded", "UPDATE TAB_DEV_PROD_CLI SET CM_STA_TUS = 'CONCLUIDA'"},
        {"waiting for its refund", "UPDATE TAB_DEV_PROD_CLI SET CM_STA_TUS = 'PAGAMENTO'"},
        {"cancelled", "DELETE FROM TAB_DEV_PROD_CLI"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.Sql(s("DELETE FROM TAB_DEV_PROD_CLI"));
        auto d = Nova();
        ASSERT_TRUE(d->Aberta());
        b.Sql(s(c.sql));
        b.msg.quantidades = {s("1")};
        EXPECT_FALSE(d->DevolverSelecionado(0));
        acoes[s("TFrmPesqProdGeral")] = [] { return Janelas::TResposta(1, QVariant::fromValue(QList<TProdutoEscolhido>{{2, s("1")}})); };
        b.msg.quantidades = {s("1")};
        EXPECT_FALSE(d->TrocarCadastrado(0));
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITEM_DEV_PROD_CLI")), 0);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_DEV_CLI IS NOT NULL")), 0);
        EXPECT_EQ(Estoque(2), s("10.00|0.00|10.00"));
        EXPECT_TRUE(b.msg.Textos().contains(
            s("Essa devolução já foi concluída, está em pagamento ou foi cancelada em outro computador.")))
            << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    }
}
