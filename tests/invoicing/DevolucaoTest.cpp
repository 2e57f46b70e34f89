// Paying back customer returns on a fresh database: the reversal of a deposit with nothing paid;
// a deposit received through invoice receiving and paid back by each way (a cheque reversed, a
// voucher, a payable), checked on the cash movements, the finance entries, the change rows and
// the order's deposit amount; a conclusion that cannot run twice; the totals' cent; the net value
// of a payment with change and discount; the refusals of "Devolver selecionado"; and the window
// driven as a user would.
#include "invoicing/FrmPgtDevProdCli.h"
#include "context/Escolha.h"
#include "invoicing/ValeCompra.h"
#include "cash/LancamentosFatura.h"
#include "invoicing/PgtDevProdCli.h"
#include "invoicing/PgtFatura.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "posting/Querys1.h"
#include "support/DocumentoCaixa.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace BaseOs;

namespace {

constexpr int kCaixaDevolucaoTest = 52;

class TFixtureDevolucaoTest : public ::testing::Test {
protected:
    TTesteBanco b;
    int dia = -1;
    QStringList abertas;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, 'JOSE DA SILVA', "
                     "'11144477735')"));
        dia = AbreCaixaTeste(b, kCaixaDevolucaoTest);
        Os(b, 10, s("EM ABERTO"), 300, 0);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = 123, CM_COD_CLI = 7, CM_NOM_CLI = 'JOSE', CM_PLC_VEC = 'ABC1234', "
                     "CM_DAT_SAI = CURRENT_DATE WHERE CM_COD_OS = 10"));
        if (!b.dm->DM1)
            b.dm->DM1 = new TFrmQuerys1(*b.dm, b.dm.get());
    }

    // One payment of the invoice as its entry dialog writes it, with its finance entry; its key.
    int Pagamento(int fatura, const char* tipo, double valor, const char* extras = "")
    {
        const int cod = LancamentosFatura::NovaChavePgt(*b.dm);
        const bool din = s(tipo) == s("DIN");
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_PAR_CEL, "
                     "CM_DAT_PGT, CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_COD_BCO, "
                     "CM_NUM_CHQ) VALUES (?, ?, ?, ?, 7, '1/1', CURRENT_TIMESTAMP, CURRENT_DATE, ?, ?, 'N', ?, ?, 1, '000123')"),
                {cod, s(tipo), valor, fatura, din ? s("S") : s("N"), din ? s("N") : s("S"), kCaixaDevolucaoTest, dia});
        if (*extras)
            Executa(b, s("UPDATE TAB_PGT_VND SET ") + s(extras) + s(" WHERE CM_COD_PGT = ?"), {cod});
        b.dm->DM1->LancaRecebimento(cod);
        return cod;
    }
    // A deposit on order 10 received and concluded in invoice receiving; its invoice.
    int SinalRecebido(const char* tipo, double valor, int* pgt = nullptr)
    {
        TPgtFatura r(*b.dm);
        r.iCodCxa = kCaixaDevolucaoTest;
        r.iCodDiaCxa = dia;
        r.iCodPK = 10;
        r.sTipo = s("OS");
        r.bCriaFatura = true;
        r.bCriaSinal = true;
        r.AbreJanela = [](const QString&, const Janelas::Propriedades&) { return -1; };
        EXPECT_TRUE(r.Mostra()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        const int cod = Pagamento(r.icodFatura, tipo, valor);
        if (pgt)
            *pgt = cod;
        r.AbrePagamentos();
        r.RecalcFatura();
        b.msg.respostas = {true};
        EXPECT_TRUE(r.Concluir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        b.msg.ditas.clear();
        return r.icodFatura;
    }
    // The refund logic with the windows it opens standing in: the payable's dialog answers the
    // account and amount given, the voucher issue writes voucher 42 of the value given.
    std::unique_ptr<TPgtDevProdCli> Devolucao(double dCta = 0, double dVale = 0)
    {
        auto d = std::make_unique<TPgtDevProdCli>(*b.dm);
        d->AbreJanela = [this](const QString& classe, const Janelas::Propriedades&) {
            abertas << classe;
            return -1;
        };
        d->EscolheJanela = [this, dCta, dVale](const QString& classe, const Janelas::Propriedades&) {
            abertas << classe;
            if (classe == s("TFrmNovoValeCompra")) {
                Executa(b, s("INSERT INTO TAB_VALE_COMPRA (CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_VALOR, "
                             "CM_STA_TUS, CM_COD_CLI) VALUES (42, '000042240307', CURRENT_DATE, ?, 'EMITIDO', 7)"),
                        {dVale});
                TValeCompra v;
                v.iCodVale = 42;
                v.sNumero = s("000042240307");
                return QVariant::fromValue(v);
            }
            EXPECT_EQ(classe, s("TFrmPgtDevCtaPagar"));
            return QVariant::fromValue(TEstornoConta{1, TCentavos::DeReais(dCta)});
        };
        return d;
    }
    int Linha(const TPgtDevProdCli& d, const char* tipo) const
    {
        for (int i = 0; i < d.Recebimento.Pagamentos.size(); ++i)
            if (d.Recebimento.Pagamentos.at(i).sTipo == s(tipo))
                return i;
        return -1;
    }
    QString Sinal() { return Linhas(b, s("SELECT CM_STA_TUS, CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = 10")).value(0); }
    QStringList Movimentos()
    {
        return Linhas(b, s("SELECT CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = ? ORDER BY "
                           "CM_COD_MOV_CXA"),
                      {dia});
    }
};

// A deposit invoice without payments: the notice, the invoice and its item gone, no return; the
// window opened on it closes itself without OK.
TEST_F(TFixtureDevolucaoTest, SinalSemPagamentoERemovido)
{
    const auto sinalVazio = [this] {
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, "
                     "CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) VALUES (900, 7, 'EM', 'SINAL', 300, 0, 0, 300)"));
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (900, 900, 'OS', 10, -1, -1, 300, 'N')"));
    };
    sinalVazio();
    TPgtDevProdCli d(*b.dm);
    EXPECT_FALSE(d.EstornaSinal(900, 10, s("OS")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum valor a ser devolvido. O SINAL será removido da lista.")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITENS_FATURA")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_DEV_PROD_CLI")), 0);
    EXPECT_EQ(Sinal(), s("EM ABERTO|-"));

    sinalVazio();
    b.msg.ditas.clear();
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPgtDevProdCli>(janela, s("TFrmPgtDevProdCli"), *b.dm, nullptr,
                                              {{"bEstornaSinal", true}, {"iCodFaturaSinal", 900}, {"iCodPK", 10},
                                               {"sTipo", s("OS")}});
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), int(QDialog::Rejected));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum valor a ser devolvido. O SINAL será removido da lista.")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 0);
}

// A deposit of 100,00 paid back by each way. The return and its one "SINAL" item, the rows and
// their effects at the conclusion, and what stays: the cash day keeps a cash deposit (the money
// leaves by the voucher or the finance account, never by the register) and loses a cheque taken
// back, with its finance entry.
struct TFormaDevolucaoTest {
    const char* nome;
    const char* tipoPgt;
    const char* linha;        // the refund row: kind, way, value, account, processed
    const char* movimento;    // what the cash day keeps after the conclusion ("" nothing)
    const char* troco;        // TAB_TROCO_FATURA: way, value, remark ("" none)
    int cadCta;               // ledger lines "DEVOLUCAO"
    bool conta;               // a paid refund entry in TAB_CONTAS
};

const TFormaDevolucaoTest kFormasDevolucaoTest[] = {
    {"ESTORNO", "CHQ", "CHQ|ESTORNO|100.00|-1|N", "", "", 0, false},
    {"VAL", "DIN", "VAL|DEVOLUÇÃO|100.00|-1|N", "DIN|100.00", "NÃO PAGO|100.00|Ref. a pagto. de devolução feito em: VALE COMPRA",
     0, false},
    {"CTA", "DIN", "CTA|DEVOLUÇÃO|100.00|1|N", "DIN|100.00",
     "NÃO PAGO|100.00|Ref. a pagto. de devolução feito em: SAÍDA FINANCEIRA", 1, true},
};

class TFixtureFormaDevolucaoTest : public TFixtureDevolucaoTest, public ::testing::WithParamInterface<int> {};

TEST_P(TFixtureFormaDevolucaoTest, SinalDevolvido)
{
    const TFormaDevolucaoTest& c = kFormasDevolucaoTest[GetParam()];
    const QString nome = s(c.nome);
    int pgt = -1;
    const int sinal = SinalRecebido(c.tipoPgt, 100, &pgt);
    ASSERT_EQ(Sinal(), s("EM ABERTO|100.00"));
    ASSERT_EQ(Movimentos(), QStringList{s(c.tipoPgt) + s("|100.00")});
    const int entradas = Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {pgt});
    if (nome == s("ESTORNO"))
        ASSERT_EQ(entradas, 1);

    auto d = Devolucao(100, 100);
    ASSERT_TRUE(d->EstornaSinal(sinal, 10, s("OS")));
    EXPECT_EQ(d->iTotDevolucao.Centavos(), 10000);
    EXPECT_EQ(d->iFalta.Centavos(), 10000);
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_TIP_ORG, CM_COD_ORG, CM_NUM_ORG, "
                          "CM_VAL_TOT FROM TAB_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ?"),
                     {d->iCodDev}),
              QStringList{s("PAGAMENTO|7|JOSE|11144477735|OS|10|123|-")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_DEV, CM_UNI_DAD, CM_COD_PROD, CM_DES_PROD, CM_ORI_GEM, CM_VAL_UNIT, CM_VAL_TOT, "
                          "CM_COD_PK, CM_COD_EST, CM_TIP_DEV, CM_TIP_ITEM FROM TAB_ITEM_DEV_PROD_CLI")),
              QStringList{s("1.00|SN|SINAL|DEVOLUÇÃO DE SINAL|OS|100.00|100.00|-1|-1|DEVOLUÇÃO|SINAL")});

    b.msg.respostas = {true, true};
    b.msg.ditas.clear();
    if (nome == s("ESTORNO")) {
        ASSERT_TRUE(d->DevolverSelecionado(Linha(*d, "CHQ")));
        // The cheque is still in the register (a manual cash day): the bleed is recalled.
        ASSERT_EQ(b.msg.ditas.size(), 2);
        EXPECT_TRUE(b.msg.ditas[1].texto.startsWith(s("Esse cheque ainda se encontra no caixa.")));
    } else if (nome == s("VAL"))
        ASSERT_TRUE(d->GerarValeCompra());
    else
        ASSERT_TRUE(d->AdicionarContaPagar());
    EXPECT_EQ(d->iFalta.Centavos(), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_PGT, CM_FOR_EST, CM_VAL_PGT, CM_COD_BCO, CM_PRO_CES FROM TAB_PGT_DEV_PROD_CLI")),
              QStringList{s(c.linha)});

    b.msg.respostas = {true};
    b.msg.ditas.clear();
    ASSERT_TRUE(d->Concluir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_DEV_PROD_CLI")), QStringList{s("CONCLUIDA")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_PRO_CES FROM TAB_PGT_DEV_PROD_CLI")), QStringList{s("S")});
    EXPECT_EQ(Sinal(), s("EM ABERTO|0.00"));
    // The deposit invoice stays, without its item: the order has no deposit any more.
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {sinal}), 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {sinal}), 0);
    EXPECT_EQ(Movimentos(), *c.movimento ? QStringList{s(c.movimento)} : QStringList{});
    const bool fica = nome != s("ESTORNO");
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {pgt}), fica ? 1 : 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {pgt}), fica ? entradas : 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_MEIO, CM_VAL_TROCO, CM_OBS FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"), {sinal}),
              *c.troco ? QStringList{s(c.troco)} : QStringList{});
    const QString numero = QString::number(
        b.Valor(s("SELECT COALESCE(CM_NUM_ERO, 0) FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {sinal}).toInt());
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'DEVOLUCAO' AND CM_REF_REN = 'ESTORNO DE "
                         "ITENS' AND CM_STA_TUS = 'QUITADO' AND CM_TIP_CTA = 'PG' AND CM_VAL_LAN = 100 AND CM_VAL_REAL = 100 "
                         "AND CM_COD_BCO = 1 AND CM_OBS = ?"),
                    {s("Ref. a Fatura de número:") + numero}),
              c.cadCta);
    EXPECT_EQ(Linhas(b, s("SELECT C.CM_COD_TIP_CTA, G.CM_CATEG_CTA, D.CM_DESCR, C.CM_STA_TUS, C.CM_VALOR, C.CM_VALOR_LAN, "
                          "C.CM_COD_BCO_CTA, C.CM_COD_MEIO_PGT, C.CM_TIP_ORIG_DEST, C.CM_COD_CLI, C.CM_PARCELA, "
                          "C.CM_COD_PGT, C.CM_NUM_DOC FROM TAB_CONTAS C "
                          "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                          "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA WHERE C.CM_COD_TIP_CTA = 3")),
              c.conta ? QStringList{s("3|DEVOLUCOES|ESTORNO DE ITENS|PAGO|100.00|100.00|1|1|CLIENTE|7|1/1|-1|FATURA número:") + numero +
                                    s(" OS:123")}
                      : QStringList{});
    if (nome == s("ESTORNO"))
        EXPECT_EQ(Linhas(b, s("SELECT CM_DES_CRI, CM_TIP_PGT, CM_VAL_PGT FROM TAB_CORRECOES_CAIXA")),
                  QStringList{s("APAGOU PAGAMENTO|CHQ|100.00")});
}

INSTANTIATE_TEST_SUITE_P(Formas, TFixtureFormaDevolucaoTest, ::testing::Range(0, 3));

// A concluded refund is not processed again: a second window on the same return (another
// station, or one left open) is refused as a whole and books nothing more. Before that, a total
// one cent short is refused and one above the amount is accepted.
TEST_F(TFixtureDevolucaoTest, ConcluidaUmaSoVez)
{
    const int sinal = SinalRecebido("DIN", 100);
    auto d = Devolucao(99.99);
    ASSERT_TRUE(d->EstornaSinal(sinal, 10, s("OS")));
    auto outra = Devolucao();
    outra->iCodDev = d->iCodDev;
    outra->iCodFatura = sinal;
    outra->dTotDevolucao = TCentavos::DeReais(100);
    outra->bSinal = true;
    outra->Mostra();

    ASSERT_TRUE(d->AdicionarContaPagar());
    b.msg.respostas = {true};
    b.msg.ditas.clear();
    EXPECT_FALSE(d->Concluir());
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("O total da devolução não foi alcançado. O total devolvido dever ser maior ou igual ao total a "
                            "devolver.")});
    EXPECT_EQ(d->iFalta.Centavos(), 1);
    auto mais = Devolucao(0.02);
    mais->iCodDev = d->iCodDev;
    ASSERT_TRUE(mais->AdicionarContaPagar());
    b.msg.respostas = {true};
    ASSERT_TRUE(d->Concluir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    const QStringList contas = Linhas(b, s("SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_TIP_CTA = 3 ORDER BY 1"));
    EXPECT_EQ(contas, (QStringList{s("0.02"), s("99.99")}));

    b.msg.respostas = {true};
    b.msg.ditas.clear();
    EXPECT_FALSE(outra->Concluir());
    EXPECT_EQ(b.msg.Textos().last(), s("Essa devolução já foi concluída ou não está mais em pagamento."));
    EXPECT_EQ(Linhas(b, s("SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_TIP_CTA = 3 ORDER BY 1")), contas);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'DEVOLUCAO'")), 2);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_TROCO_FATURA")), 2);
    EXPECT_EQ(Sinal(), s("EM ABERTO|0.00"));
}

// The net value of a payment: its share of the payments other than planned ones takes its part of
// the cash change and the discount. The reversal row takes it; the same payment is not reversed
// twice.
TEST_F(TFixtureDevolucaoTest, LiquidoComTrocoEDesconto)
{
    struct Caso {
        double troco, desconto, previsto;
        QStringList cartaoCheque; // troco|desconto|líquido of the card, then of the cheque
    };
    const std::vector<Caso> casos{
        {10, 0, 0, {s("6.00|0.00|54.00"), s("4.00|0.00|36.00")}},
        {0, 5, 0, {s("0.00|3.00|57.00"), s("0.00|2.00|38.00")}},
        {10, 5, 30, {s("6.00|3.00|51.00"), s("4.00|2.00|34.00")}},
        {0, 0, 30, {s("0.00|0.00|60.00"), s("0.00|0.00|40.00")}},
    };
    int fatura = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(fatura);
        ++fatura;
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, "
                     "CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_TROCO_DIN) VALUES (?, ?, 7, 'EM', 'NORMAL', 100, 0, ?, ?, ?)"),
                {fatura, fatura, c.desconto, 100 - c.desconto, c.troco});
        Pagamento(fatura, "CAR", 60);
        Pagamento(fatura, "CHQ", 40);
        if (c.previsto > 0)
            Pagamento(fatura, "PRV", c.previsto);
        Executa(b, s("INSERT INTO TAB_DEV_PROD_CLI (CM_COD_DEV_CLI, CM_STA_TUS, CM_TIP_ORG, CM_COD_ORG) VALUES (?, "
                     "'PAGAMENTO', 'OS', 10)"),
                {fatura});
        auto d = Devolucao();
        d->iCodDev = fatura;
        d->iCodFatura = fatura;
        d->dTotDevolucao = TCentavos::DeReais(60);
        d->Mostra();
        QStringList r;
        for (const char* tipo : {"CAR", "CHQ"}) {
            const TLiquidoPgt l = d->Liquido(d->Recebimento.Pagamentos.at(Linha(*d, tipo)));
            r << QStringLiteral("%1|%2|%3")
                     .arg(QString::number(l.iTroco.Reais(), 'f', 2), QString::number(l.iDesconto.Reais(), 'f', 2),
                          QString::number(l.iLiquido.Reais(), 'f', 2));
        }
        EXPECT_EQ(r, c.cartaoCheque);
        b.msg.respostas = {true};
        ASSERT_TRUE(d->DevolverSelecionado(Linha(*d, "CAR")));
        EXPECT_EQ(d->Linhas.value(0).iValor, d->Liquido(d->Recebimento.Pagamentos.at(Linha(*d, "CAR"))).iLiquido);
        b.msg.ditas.clear();
        EXPECT_FALSE(d->DevolverSelecionado(Linha(*d, "CAR")));
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse pagamento já foi devolvido.")});
        EXPECT_EQ(d->Linhas.size(), 1);
    }

    // Planned receipts alone leave nothing to share the change over: the value stands.
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, CM_TOT_ACR, "
                 "CM_TOT_DES, CM_TOT_TAL, CM_TROCO_DIN) VALUES (600, 7, 'EM', 'NORMAL', 30, 0, 0, 30, 10)"));
    Pagamento(600, "PRV", 30);
    TPgtDevProdCli d(*b.dm);
    d.iCodFatura = 600;
    d.Mostra();
    EXPECT_EQ(d.Liquido(d.Recebimento.Pagamentos.at(0)).iLiquido.Centavos(), 3000);
}

// "Devolver selecionado" refuses what cannot be taken back, each with its notice and nothing
// written: cash, vouchers and planned receipts, a card charge confirmed at the terminal, a
// cheque passed on to a supplier, a slip the bank paid, any payment of a migrated portfolio
// invoice, no selection; a question answered No writes nothing either.
TEST_F(TFixtureDevolucaoTest, DevolverSelecionadoRecusas)
{
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_TIPO_FATURA, "
                 "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) VALUES (700, 1, 7, 'JOSE', 'EM', 'NORMAL', 500, 0, 0, "
                 "500)"));
    Executa(b, s("INSERT INTO TAB_DEV_PROD_CLI (CM_COD_DEV_CLI, CM_STA_TUS) VALUES (700, 'PAGAMENTO')"));
    Pagamento(700, "DIN", 10);
    Pagamento(700, "VAL", 10);
    Pagamento(700, "PRV", 10);
    Pagamento(700, "CAR", 10, "CM_TEF = 'S'");
    Pagamento(700, "CHQ", 10, "CM_CHQ_PGT = 'S'");
    Pagamento(700, "BLT", 10);
    Pagamento(700, "BLT", 10, "CM_NOS_NUM = '555', CM_BAX_PGT = 'S', CM_DAT_BXA = DATE '2026-03-10'");
    auto d = Devolucao();
    d->iCodDev = 700;
    d->iCodFatura = 700;
    d->dTotDevolucao = TCentavos::DeReais(50);
    d->Mostra();
    const struct {
        int linha;
        const char* aviso;
    } casos[] = {
        {0, "Não é possível devolver pagamentos em dinheiro. Utilize o botão: \"Adicionar Conta a pagar\" ou \"Gerar Vale "
            "compra\"."},
        {1, "Não é possível devolver pagamentos em vale compra. Utilize o botão: \"Adicionar Conta a pagar\" ou \"Gerar "
            "Vale compra\"."},
        {2, "Não é possível devolver um recebimento previsto."},
        {3, "Esse RECEBIMENTO foi aprovado no cartão pelo TEF. Cancele a transação pela função ADMINISTRATIVO do TEF antes "
            "de removê-lo."},
        {4, "Esse RECEBIMENTO foi utilizado para efetuar um pagamento e, por isso, não poderá ser removido."},
        {6, "O BOLETO de nosso número 555 já foi pago: baixado manualmente em 10/03/2026.\nUm boleto pago não pode ser "
            "removido nem alterado na fatura. Para corrigi-lo, cancele antes a BAIXA do recebimento."},
        {-1, "Nenhum pagamento selecionado."},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        EXPECT_FALSE(d->DevolverSelecionado(c.linha));
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)}) << c.linha;
    }
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(d->DevolverSelecionado(5));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.endsWith(s("Confirmar devolução do boleto?")));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_DEV_PROD_CLI")), 0);

    Executa(b, s("UPDATE TAB_FATURA SET CM_NOM_CLI = 'CARTEIRA' WHERE CM_COD_FATURA = 700"));
    d->Mostra();
    b.msg.ditas.clear();
    EXPECT_FALSE(d->DevolverSelecionado(5));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa fatura é proveniente da migração da carteira. Portanto os pagamentos não "
                                            "podem ser devolvidos. Utilize o botão: \"ADICIONAR CONTA A PAGAR\" ou "
                                            "\"GERAR VALE COMPRA\".")});
}

// Removing a voucher row cancels exactly that row's voucher, not one issued after it.
TEST_F(TFixtureDevolucaoTest, RemoverValeCancelaOValeDaLinha)
{
    const int sinal = SinalRecebido("DIN", 100);
    auto d = Devolucao(0, 40);
    ASSERT_TRUE(d->EstornaSinal(sinal, 10, s("OS")));
    ASSERT_TRUE(d->GerarValeCompra());
    Executa(b, s("INSERT INTO TAB_VALE_COMPRA (CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_VALOR, CM_STA_TUS, "
                 "CM_COD_CLI) VALUES (43, '000043240307', CURRENT_DATE, 60, 'EMITIDO', 7)"));
    b.msg.respostas = {true, true};
    b.msg.ditas.clear();
    ASSERT_TRUE(d->RemoverSelecionado(0));
    EXPECT_EQ(b.msg.Textos().last(), s("O pagamento foi removido da devolução."));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_VALE_COMPRA, CM_STA_TUS, CM_VALOR_UTI, CM_TROCO FROM TAB_VALE_COMPRA ORDER BY 1")),
              (QStringList{s("42|CANCELADO|0.00|Sem troco"), s("43|EMITIDO|-|-")}));
    EXPECT_TRUE(d->Linhas.isEmpty());
    EXPECT_EQ(d->iFalta.Centavos(), 10000);
}

// The window on a paid deposit: its totals, "Cancelar" offered, its close refused with the notice;
// "Cancelar" with no refund rows removes the return and closes without OK.
TEST_F(TFixtureDevolucaoTest, JanelaDoSinal)
{
    const int sinal = SinalRecebido("DIN", 100);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPgtDevProdCli>(janela, s("TFrmPgtDevProdCli"), *b.dm, nullptr,
                                              {{"bEstornaSinal", true}, {"iCodFaturaSinal", sinal}, {"iCodPK", 10},
                                               {"sTipo", s("OS")}});
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->isVisible()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->windowTitle(), s("PAGAMENTO DA DEVOLUÇÃO"));
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtTotDevolver")->text(), s("100,00"));
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtTotDevolvido")->text(), s("0,00"));
    EXPECT_TRUE(AchaControle<QPushButton>(w, "BtnCancelar")->isVisible());
    EXPECT_EQ(w->GrpCliente->title(), s("DADOS DO CLIENTE"));
    EXPECT_EQ(w->LblNomeCli->text(), s("JOSE DA SILVA"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_DEV_PROD_CLI WHERE CM_STA_TUS = 'PAGAMENTO'")), 1);
    if (const char* pasta = std::getenv("QUELLOX_TELAS"))
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/TFrmPgtDevProdCli.png"));

    b.msg.ditas.clear();
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário concluir a devolução.")});

    b.msg.respostas = {true};
    AchaControle<QPushButton>(w, "BtnCancelar")->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), int(QDialog::Rejected));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_DEV_PROD_CLI")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITEM_DEV_PROD_CLI")), 0);
    EXPECT_EQ(Sinal(), s("EM ABERTO|100.00"));
}

// The payable's dialog: a text that is no number, a value not above zero and an unknown account
// are refused; a value above what is left is taken, with the account chosen by name.
TEST_F(TFixtureDevolucaoTest, DialogoContaAPagar)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPgtDevCtaPagar>(janela, s("TFrmPgtDevCtaPagar"), *b.dm, nullptr, {{"dValor", 12.5}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("DEVOLUÇÃO - CONTA À PAGAR"));
    EXPECT_EQ(w->EdtValor->text(), s("12,50"));
    ASSERT_GT(w->CmbBcoCta->count(), 0);
    const QString conta = w->CmbBcoCta->itemText(0);
    const struct {
        const char* valor;
        QString conta;
        const char* aviso;
    } casos[] = {
        {"abc", conta, "Valor incorreto"},
        {"0", conta, "O valor do estorno deve ser maior que zero."},
        {"10,00", s("NAO EXISTE"), "Banco/Conta não encontrado. Tente novamente."},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        w->EdtValor->setText(s(c.valor));
        w->CmbBcoCta->setEditText(c.conta);
        w->BtnLancar->click();
        EXPECT_TRUE(w->isVisible()) << c.valor;
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)}) << c.valor;
    }
    w->EdtValor->setText(s("150,25"));
    w->CmbBcoCta->setEditText(conta);
    w->BtnLancar->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    const TEstornoConta e = w->property(Janelas::kPropriedadeEscolha).value<TEstornoConta>();
    EXPECT_GT(e.iCodBco, 0);
    EXPECT_EQ(e.iValor, TCentavos::DeReais(150.25));
}

} // namespace
