// The NFC-e made from an invoice being received: its header and links, the lines of its orders
// and sales by the company's regime, the payments declared by form (the change off the cash, a
// form with nothing left netted away), the discount spread to the cent, and a failure anywhere
// that leaves nothing.
#include "fiscal/comum/DestinatarioNFCe.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/preparacao/ComandosLinhasNFe.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/GeraLoteNFe.h"
#include "fiscal/nfe/preparacao/GeraNFCe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"
#include "support/FixturaNFeVenda.h"
#include "support/RelogioDoProcesso.h"

#include <QStringList>

#include <string>

#include <gtest/gtest.h>

namespace {

using FixturaNFe::kClienteOrdem;
using FixturaNFe::kProdutoCest;
using FixturaNFe::kProdutoSemCest;
using FixturaNFe::kProdutoUmCest;
using FixturaNFe::kServicoOrdem;

const QString kFalhaGeraNFCeTest = QString::fromUtf8("Não foi possível preparar a NFC-e. Nada foi gravado.");

class GeraNFCeTest : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override { FixturaFaturaNFCe::Base(*b.dm, FixturaNFe::kRegimeNormal); }

    // An order iCodOS of one catalogue part at 150.00, on invoice iFatura: what a payment case needs.
    void ordemSimples(int iCodOS, int iFatura, double dDescontoFatura = 0)
    {
        FixturaNFe::Ordem(*b.dm, iCodOS);
        FixturaNFe::PecaOrdem(*b.dm, iCodOS * 10, iCodOS, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 150, 150);
        FixturaNFe::FechaOrdem(*b.dm, iCodOS, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, iFatura, kClienteOrdem, dDescontoFatura);
        FixturaFaturaNFCe::ItemFatura(*b.dm, iFatura, iFatura, true, iCodOS);
    }
    // The NFC-e of the invoice from the list, the customer identified; 0 when none was made.
    int gera(int iFatura, const QString& sLista, bool bProd = true, bool bServ = true)
    {
        TPrepNFe prep(*b.dm);
        prep.bNFCe = true;
        prep.iCodCli = kClienteOrdem;
        b.msg.respostas = {true};
        return GeraLoteNFCe(prep, sLista, bProd, bServ, kClienteOrdem, iFatura) ? prep.iCodDanfeCriada : 0;
    }
    QStringList linhas(int iDoc, const char* sColunas)
    {
        return FixturaNFeVenda::LinhasDocumento(b, iDoc, QString::fromLatin1(sColunas));
    }
    QStringList pagamentos(int iDoc)
    {
        return FixturaNFeVenda::Linhas(b,
                                       QStringLiteral("SELECT CM_FORMA, CM_VAL_PGT, CM_BANDEIRA, CM_CNPJ_CRED, CM_NUM_AUT, CM_INTEGRA_PGT "
                                                      "FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ? ORDER BY CM_COD_PGT_NFE"),
                                       iDoc);
    }
    TCentavos cabecalho(int iDoc, const char* sColuna)
    {
        return TCentavos::DeColuna(
            b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(sColuna)), {iDoc}));
    }
    int conta(const char* sTabela)
    {
        return b.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(sTabela))).toInt();
    }
};

} // namespace

TEST_F(GeraNFCeTest, FormaDePagamentoPorTipo)
{
    FixturaFaturaNFCe::Cartao(*b.dm, 1, QString::fromUtf8("DÉBITO"), 0);
    FixturaFaturaNFCe::Cartao(*b.dm, 2, QString::fromUtf8("CRÉDITO"), 0);
    FixturaFaturaNFCe::Cartao(*b.dm, 3, QStringLiteral("PIX"), 0);
    FixturaFaturaNFCe::Cartao(*b.dm, 4, QString::fromUtf8("PIX ESTÁTICO"), 0);
    FixturaFaturaNFCe::Cartao(*b.dm, 5, QString::fromUtf8("TRANSFERÊNCIA"), 0);
    TPrepNFe prep(*b.dm);
    // A Pix through the registered machine or institution is the dynamic Pix (17), the shop's
    // fixed Pix code the static one (20), a transfer or a wallet 18; a deposit the layout's bank
    // deposit (16), not "other".
    const struct {
        const char* sTipo;
        int iCard;
        const char* sForma;
    } casos[] = {
        {"DIN", 0, "01"}, {"CHQ", 0, "02"}, {"CAR", 1, "04"}, {"CAR", 2, "03"}, {"CAR", 3, "17"}, {"CAR", 4, "20"}, {"CAR", 5, "18"}, {"CAR", 9, "99"},
        {"CAR", 0, "99"}, {"VAL", 0, "05"}, {"PRV", 0, "99"}, {"BLT", 0, "15"}, {"DEP", 0, "16"}, {"DPL", 0, "99"}, {"15", 0, "15"},
        {"", 0, "99"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DevolveFormaPgtNFCE(prep, QString::fromLatin1(c.sTipo), c.iCard), QString::fromLatin1(c.sForma)) << c.sTipo << c.iCard;
}

TEST_F(GeraNFCeTest, PagamentosDaFaturaPorForma)
{
    const QString sCnpj = QStringLiteral("12.345.678/0001-95");
    FixturaFaturaNFCe::Bandeira(*b.dm, 1, QStringLiteral("02"), sCnpj);
    FixturaFaturaNFCe::Cartao(*b.dm, 1, QString::fromUtf8("DÉBITO"), 1);
    FixturaFaturaNFCe::Cartao(*b.dm, 2, QString::fromUtf8("CRÉDITO"), 0); // no brand row
    FixturaFaturaNFCe::Cartao(*b.dm, 3, QStringLiteral("PIX"), 1);
    struct TPgt {
        const char* sTipo;
        double dValor, dTroco;
        int iCard;
        const char* sApr;
    };
    const struct {
        const char* sCaso;
        std::vector<TPgt> pgts;
        QStringList esperado;
    } casos[] = {
        {"troco do dinheiro e débito",
         {{"DIN", 100, 20, 0, ""}, {"CAR", 50, 0, 1, "A1"}},
         {QStringLiteral("04|50.00|02|") + sCnpj + QStringLiteral("|A1|2"), QStringLiteral("01|80.00|-|-|-|-")}},
        {"um cartão, uma aprovação", {{"CAR", 30, 0, 1, "A1"}, {"CAR", 20, 0, 1, "A1"}}, {QStringLiteral("04|50.00|02|") + sCnpj + QStringLiteral("|A1|2")}},
        {"duas aprovações",
         {{"CAR", 30, 0, 1, "A1"}, {"CAR", 20, 0, 1, "A2"}},
         {QStringLiteral("04|30.00|02|") + sCnpj + QStringLiteral("|A1|2"), QStringLiteral("04|20.00|02|") + sCnpj + QStringLiteral("|A2|2")}},
        {"cartão sem cadastro", {{"CAR", 40, 0, 9, "Z9"}}, {QStringLiteral("99|40.00|-|-|-|-")}},
        {"cartão sem bandeira", {{"CAR", 25, 0, 2, "B7"}}, {QStringLiteral("03|25.00|-|-|B7|2")}},
        {"Pix na maquininha", {{"CAR", 35, 0, 3, "E2E9"}}, {QStringLiteral("17|35.00|02|") + sCnpj + QStringLiteral("|E2E9|2")}},
        {"depósito", {{"DEP", 20, 0, 0, ""}}, {QStringLiteral("16|20.00|-|-|-|-")}},
        {"carteira primeiro", {{"DPL", 60, 0, 0, ""}, {"VAL", 10, 0, 0, ""}}, {QStringLiteral("99|60.00|-|-|-|-"), QStringLiteral("05|10.00|-|-|-|-")}},
        {"código da forma", {{"15", 45, 0, 0, ""}}, {QStringLiteral("15|45.00|-|-|-|-")}},
        {"troco leva todo o dinheiro", {{"CHQ", 50, 0, 0, ""}, {"DIN", 10, 10, 0, ""}}, {QStringLiteral("02|50.00|-|-|-|-")}},
        {"troco além do primeiro dinheiro", {{"DIN", 30, 50, 0, "A"}, {"DIN", 100, 0, 0, "B"}}, {QStringLiteral("01|80.00|-|-|-|-")}},
    };
    int iFatura = 100, iPgt = 1000;
    for (const auto& c : casos) {
        ++iFatura;
        ordemSimples(iFatura, iFatura);
        for (const TPgt& p : c.pgts)
            FixturaFaturaNFCe::Pagamento(*b.dm, ++iPgt, iFatura, QString::fromLatin1(p.sTipo), p.dValor, p.dTroco, p.iCard,
                                         QString::fromLatin1(p.sApr));
        const int iDoc = gera(iFatura, QStringLiteral("OS:%1;").arg(iFatura));
        ASSERT_GT(iDoc, 0) << c.sCaso;
        EXPECT_EQ(pagamentos(iDoc), c.esperado) << c.sCaso;
        // Whatever the payments, the NFC-e is whole: its line and its totals.
        EXPECT_EQ(linhas(iDoc, "CM_VAL_TOT"), QStringList{QStringLiteral("150.00")}) << c.sCaso;
        EXPECT_EQ(cabecalho(iDoc, "CM_TOT_NF"), TCentavos::DeCentavos(15000)) << c.sCaso;
    }
}

// The cash row keeps the change it gave back (with that of a cash group the change took whole):
// the row itself is what the shop kept, and the two together are the cash tendered.
TEST_F(GeraNFCeTest, DinheiroGuardaOTrocoQueDeu)
{
    const struct {
        const char* sCaso;
        std::vector<std::pair<double, double>> dinheiro; // value and change of each cash payment
        QStringList esperado;
    } casos[] = {
        {"um dinheiro com troco", {{170, 20}}, {QStringLiteral("01|150.00|20.00")}},
        {"sem troco", {{150, 0}}, {QStringLiteral("01|150.00|-")}},
        {"troco além do primeiro dinheiro", {{30, 50}, {170, 0}}, {QStringLiteral("01|150.00|50.00")}},
    };
    int iFatura = 300, iPgt = 3000;
    for (const auto& c : casos) {
        ++iFatura;
        ordemSimples(iFatura, iFatura);
        for (const auto& [dValor, dTroco] : c.dinheiro)
            FixturaFaturaNFCe::Pagamento(*b.dm, ++iPgt, iFatura, QStringLiteral("DIN"), dValor, dTroco, 0, QString());
        const int iDoc = gera(iFatura, QStringLiteral("OS:%1;").arg(iFatura));
        ASSERT_GT(iDoc, 0) << c.sCaso;
        EXPECT_EQ(FixturaNFeVenda::Linhas(b, QStringLiteral("SELECT CM_FORMA, CM_VAL_PGT, CM_VAL_TROCO FROM TAB_PGTS_NFE "
                                                            "WHERE CM_COD_DANFE = ? ORDER BY CM_COD_PGT_NFE"),
                                          iDoc),
                  c.esperado)
            << c.sCaso;
    }
}

// A note of part of an invoice (the labour billed on an NFS-e, a line removed) declares the share
// of the payments its total takes, on the NFC-e as on the NF-e made of the invoice; the change
// stays what the cash gave back, and a card gives none.
TEST_F(GeraNFCeTest, NotaDeclaraAParteDosPagamentosQueSeuTotalToma)
{
    FixturaFaturaNFCe::Bandeira(*b.dm, 1, QStringLiteral("02"), QStringLiteral("12.345.678/0001-95"));
    FixturaFaturaNFCe::Cartao(*b.dm, 1, QString::fromUtf8("CRÉDITO"), 1);
    struct TPgt {
        const char* sTipo;
        double dValor, dTroco;
    };
    const struct {
        const char* sCaso;
        double dSegundaPeca;       // a second part of the order (0: none)
        bool bRemoveSegunda;       // removed from the prepared note
        std::vector<TPgt> pgts;
        QStringList esperado;      // form|share|change, the note's total 150,00
    } casos[] = {
        {"dinheiro 300 com troco 50", 0, false, {{"DIN", 300, 50}}, {QStringLiteral("01|150.00|50.00")}},
        {"cartão de 250", 0, false, {{"CAR", 250, 0}}, {QStringLiteral("03|150.00|-")}},
        {"cartão e dinheiro com troco", 0, false, {{"CAR", 100, 0}, {"DIN", 200, 50}},
         {QStringLiteral("03|60.00|-"), QStringLiteral("01|90.00|50.00")}},
        {"pago só o que a nota vale", 0, false, {{"DIN", 150, 0}}, {QStringLiteral("01|150.00|-")}},
        {"linha tirada leva sua parte", 94, true, {{"DIN", 394, 50}}, {QStringLiteral("01|150.00|50.00")}},
        {"linha tirada, pago em cartão", 94, true, {{"CAR", 344, 0}}, {QStringLiteral("03|150.00|-")}},
    };
    int iFatura = 400, iPgt = 4000;
    for (const bool bNFCe : {true, false}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.sCaso) + (bNFCe ? " (NFC-e)" : " (NF-e)"));
            ++iFatura;
            // The order: a part of 150,00 (and perhaps another), labour of 100,00 billed elsewhere.
            FixturaNFe::Ordem(*b.dm, iFatura);
            FixturaNFe::PecaOrdem(*b.dm, iFatura * 10, iFatura, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 150, 150);
            if (c.dSegundaPeca > 0)
                FixturaNFe::PecaOrdem(*b.dm, iFatura * 10 + 1, iFatura, kProdutoSemCest, QStringLiteral("PF-2"), QStringLiteral("PC"), 1,
                                      c.dSegundaPeca, c.dSegundaPeca);
            FixturaNFe::ServicoOrdem(*b.dm, iFatura * 10, iFatura, kServicoOrdem, QStringLiteral("MO"), 1, 100, 100);
            FixturaNFe::FechaOrdem(*b.dm, iFatura, 0);
            FixturaFaturaNFCe::Fatura(*b.dm, iFatura, kClienteOrdem);
            FixturaFaturaNFCe::ItemFatura(*b.dm, iFatura, iFatura, true, iFatura);
            for (const TPgt& p : c.pgts)
                FixturaFaturaNFCe::Pagamento(*b.dm, ++iPgt, iFatura, QString::fromLatin1(p.sTipo), p.dValor, p.dTroco,
                                             QByteArray(p.sTipo) == "CAR" ? 1 : 0, QStringLiteral("A1"));
            TPrepNFe prep(*b.dm);
            prep.iCodCli = kClienteOrdem;
            b.msg.respostas = {true, true, true};
            const QString sLista = QStringLiteral("OS:%1;").arg(iFatura);
            if (bNFCe) {
                prep.bNFCe = true;
                ASSERT_TRUE(GeraLoteNFCe(prep, sLista, true, false, kClienteOrdem, iFatura)) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
            } else {
                ASSERT_TRUE(GeraLoteNFe(prep, sLista, true, true, false, kClienteOrdem)) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
                CarregaPgtFatura(prep, iFatura);
            }
            const int iDoc = prep.Documento().CodDanfe();
            if (c.bRemoveSegunda) {
                int iSegunda = 0;
                for (const TRegistroNFe& l : prep.Documento().Produtos())
                    if (l.Texto(QStringLiteral("CM_COD_PROD")).trimmed() == QStringLiteral("PF-2"))
                        iSegunda = l.Chave();
                ASSERT_GT(iSegunda, 0);
                ComandosLinhasNFe::RemoveLinha(prep, kLinhaProduto, iSegunda);
            }
            EXPECT_EQ(cabecalho(iDoc, "CM_TOT_NF"), TCentavos::DeCentavos(15000));
            EXPECT_EQ(FixturaNFeVenda::Linhas(b, QStringLiteral("SELECT CM_FORMA, CM_VAL_PGT, CM_VAL_TROCO FROM TAB_PGTS_NFE "
                                                                "WHERE CM_COD_DANFE = ? ORDER BY CM_COD_PGT_NFE"),
                                              iDoc),
                      c.esperado);
        }
    }
}

TEST_F(GeraNFCeTest, CabecalhoEVinculosDaNFCe)
{
    ordemSimples(12, 1);
    FixturaNFeVenda::Venda(*b.dm, 7, kClienteOrdem);
    FixturaNFeVenda::ItemVenda(*b.dm, 71, 7, kProdutoUmCest, QStringLiteral("PN-1"), 2, 0, 30);
    FixturaNFeVenda::FechaVenda(*b.dm, 7, 0);
    const int iDoc = gera(1, QStringLiteral("OS:12;VND:7;"));
    ASSERT_GT(iDoc, 0);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.first().texto, QString::fromUtf8("Deseja identificar o destinatário da NFC-e?"));

    const QVariantMap cab = b.Linha(QStringLiteral("SELECT * FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iDoc});
    const struct {
        const char* sColuna;
        const char* sValor;
    } colunas[] = {
        {"CM_COD_CLI", "501"}, {"CM_INFO_DEST", "S"}, {"CM_FOR_PGT", "0"},  {"CM_COD_FOR", "-1"},   {"CM_DES_TINO", "1"},
        {"CM_FORMATO_DANFE", "5"}, {"CM_IND_PRES", "1"}, {"CM_TIP_EMI", "1"}, {"CM_SER_IE", "1"},    {"CM_TIP_AMB", "2"},
        {"CM_MOD_ELO", "65"}, {"CM_CALC_PADRAO", "S"},
    };
    for (const auto& c : colunas)
        EXPECT_EQ(cab.value(QString::fromLatin1(c.sColuna)).toString().trimmed(), QString::fromLatin1(c.sValor)) << c.sColuna;
    EXPECT_EQ(cab.value(QStringLiteral("CM_DAT_EMI")).toDate(), RelogioFiscal::Hoje(*b.dm));
    EXPECT_FALSE(cab.value(QStringLiteral("CM_NOVO_HORA_EMI")).isNull());
    // Its links are the invoice's, none of the NF-e's.
    EXPECT_EQ(FixturaNFeVenda::Linhas(b, QStringLiteral("SELECT CM_COD_FATURA, CM_COD_OS, CM_COD_VND FROM TAB_CTR_NFCE WHERE CM_COD_DANFE = ? "
                                                        "ORDER BY CM_COD_OS DESC"),
                                      iDoc),
              (QStringList{QStringLiteral("1|12|-1"), QStringLiteral("1|-1|7")}));
    EXPECT_EQ(conta("TAB_CTR_DANFE"), 0);

    // The next NFC-e takes the last one's series; the walk-in customer is asked nothing.
    b.Sql(QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_SER_IE = '3' WHERE CM_COD_DANFE = ?"), {iDoc});
    ordemSimples(13, 2);
    b.msg.ditas.clear();
    TPrepNFe prep(*b.dm);
    prep.iCodCli = 1;
    ASSERT_TRUE(GeraLoteNFCe(prep, QStringLiteral("OS:13;"), true, true, 1, 2));
    EXPECT_TRUE(prep.bNFCe);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    const QVariantMap cab2 = b.Linha(QStringLiteral("SELECT CM_SER_IE, CM_INFO_DEST FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                     {prep.iCodDanfeCriada});
    EXPECT_EQ(cab2.value(QStringLiteral("CM_SER_IE")).toString().trimmed(), QStringLiteral("3"));
    EXPECT_TRUE(cab2.value(QStringLiteral("CM_INFO_DEST")).isNull());
}

// A customer identified by CNPJ and not registered as a non-contributor of ICMS (a contributor, or
// its standing unknown) is never named on an NFC-e, and the clerk is told so: yes makes the NFC-e
// without a recipient, no makes none (the sale takes the NF-e). A company registered as not
// contributing (indicator 9) and a consumer by CPF are asked as ever.
TEST_F(GeraNFCeTest, ClientePeloCNPJNaoEhIdentificado)
{
    const QString sAviso = DestinatarioNFCe::kSemCNPJNaGeracao;
    const QString sIdentifica = QString::fromUtf8("Deseja identificar o destinatário da NFC-e?");
    const struct {
        const char* sDocumento;
        int iIndIE; // -1: none registered
        bool bResposta;
        const QString* sPergunta;
        const char* sInfoDest; // nullptr: no document made
    } casos[] = {{"45.678.901/0001-75", -1, true, &sAviso, "N"},
                 {"45.678.901/0001-75", 1, true, &sAviso, "N"},
                 {"45.678.901/0001-75", 1, false, &sAviso, nullptr},
                 {"45.678.901/0001-75", 9, true, &sIdentifica, "S"},
                 {"111.444.777-35", -1, true, &sIdentifica, "S"}};
    int iOs = 40;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.sDocumento) + " " + std::to_string(c.iIndIE));
        b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = ?, CM_IND_IE = ? WHERE CM_COD_CLI = ?"),
              {QString::fromLatin1(c.sDocumento), c.iIndIE < 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(c.iIndIE),
               kClienteOrdem});
        ++iOs;
        ordemSimples(iOs, iOs);
        b.msg.ditas.clear();
        const int iAntes = b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAB_DANFE")).toInt();
        TPrepNFe prep(*b.dm);
        prep.bNFCe = true;
        prep.iCodCli = kClienteOrdem;
        b.msg.respostas = {c.bResposta};
        const bool bGerou = GeraLoteNFCe(prep, QStringLiteral("OS:%1;").arg(iOs), true, true, kClienteOrdem, iOs);
        EXPECT_TRUE(b.msg.Textos().contains(*c.sPergunta));
        EXPECT_EQ(b.msg.Textos().contains(sIdentifica), c.sPergunta == &sIdentifica);
        if (!c.sInfoDest) {
            EXPECT_FALSE(bGerou);
            EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAB_DANFE")).toInt(), iAntes);
            continue;
        }
        ASSERT_TRUE(bGerou);
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_INFO_DEST FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {prep.iCodDanfeCriada})
                      .toString()
                      .trimmed(),
                  QString::fromLatin1(c.sInfoDest));
    }
}

TEST_F(GeraNFCeTest, LinhasPorRegimeESituacao)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_CSOSN_NFCE = '102' WHERE CM_COD_EST = ?"), {kProdutoCest});
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_CSOSN_NFCE = '' WHERE CM_COD_EST = ?"), {kProdutoSemCest});
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_CSOSN_NFCE = '10' WHERE CM_COD_EST = ?"), {kProdutoUmCest});
    const char* sColunas = "CM_COD_EST, CM_CST, CM_REG_TRI, CM_CFOP, CM_ORI_GEM, CM_TIP_CALC_IPI, CM_NUM_ITE_PED, CM_ALQ_ICMS, CM_TOT_ICMS";
    const struct {
        int iRegime;
        QStringList esperado;
    } casos[] = {
        // The normal regime: CST in the line and the NFC-e's ICMS row (18 %) filled in.
        {FixturaNFe::kRegimeNormal,
         {QStringLiteral("701|102|N|5102|0|-|-|18.00|18.00"), QStringLiteral("702|500|N|5102|1|-|-|18.00|36.00"),
          QStringLiteral("703|500|N|5102|0|-|-|18.00|9.00"), QStringLiteral("-1|500|N|5102|2|1|-|-|-")}},
        // The Simples: no ICMS fill-in at all.
        {FixturaNFe::kRegimeSimples,
         {QStringLiteral("701|102|S|5102|0|-|-|-|-"), QStringLiteral("702|500|S|5102|1|-|-|-|-"),
          QStringLiteral("703|500|S|5102|0|-|-|-|-"), QStringLiteral("-1|500|S|5102|2|1|-|-|-")}},
    };
    int iOS = 40;
    for (const auto& c : casos) {
        ++iOS;
        b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ?"), {c.iRegime});
        FixturaNFe::Ordem(*b.dm, iOS);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 1, iOS, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 100, 100);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 2, iOS, kProdutoSemCest, QStringLiteral("AM-1"), QStringLiteral("PC"), 2, 100, 200);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 3, iOS, kProdutoUmCest, QStringLiteral("PN-1"), QStringLiteral("UN"), 1, 50, 50);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 4, iOS, 0, QStringLiteral("AVULSA"), QStringLiteral("UN"), 1, 10, 10);
        FixturaNFe::FechaOrdem(*b.dm, iOS, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, iOS, kClienteOrdem);
        const int iDoc = gera(iOS, QStringLiteral("OS:%1;").arg(iOS));
        ASSERT_GT(iDoc, 0) << c.iRegime;
        EXPECT_EQ(linhas(iDoc, sColunas), c.esperado) << c.iRegime;
    }
}

// The catalogue's own defaults fill the lines as the NF-e's fill-ins take them: the product's
// default ICMS row of the company's regime (a row of the other regime is passed over) and its
// default CFOP of a sale inside the state, the service's default CFOP; the product's NFC-e code
// comes first, the NFC-e defaults last. A Simples shop that never set the NFC-e defaults gets
// "102" and "5102" from its products, not empty codes.
TEST_F(GeraNFCeTest, LinhasComOsPadroesDoCadastro)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ?"), {FixturaNFe::kRegimeSimples});
    const auto icms = [this](int iCodEst, const char* sCodigo) {
        FixturaNFe::TTribProd t;
        t.sCodSitu = QString::fromLatin1(sCodigo);
        t.bPadrao = true;
        FixturaNFe::TribProd(*b.dm, iCodEst, t);
    };
    const auto cfop = [this](int iChave, int iCodEst, const char* sCFOP) {
        b.Sql(QStringLiteral("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_CFOP_PDR) VALUES (?, ?, ?, 'S')"),
              {iChave, iCodEst, QString::fromLatin1(sCFOP)});
    };
    icms(kProdutoCest, "102");
    cfop(1, kProdutoCest, "5102");
    icms(kProdutoSemCest, "00");     // the normal regime's: not this shop's
    cfop(2, kProdutoSemCest, "6102"); // another state's: no NFC-e's
    icms(kProdutoUmCest, "102");
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_CSOSN_NFCE = '500' WHERE CM_COD_EST = ?"), {kProdutoUmCest});
    b.Sql(QStringLiteral("INSERT INTO TAB_CFOP_SV (CM_COD_CFOP_SV, CM_COD_SV, CM_CFOP, CM_CFOP_PDR) VALUES (1, ?, '5933', 'S')"),
          {kServicoOrdem});
    const struct {
        const char* sCaso;
        bool bPadroesNFCe;
        QStringList esperado;
    } casos[] = {
        {"sem padrões da NFC-e", false,
         {QStringLiteral("PC|701|102|S|5102"), QStringLiteral("PC|702|-|S|-"), QStringLiteral("PC|703|500|S|-"),
          QStringLiteral("SV|801|-|-|5933")}},
        {"com padrões da NFC-e", true,
         {QStringLiteral("PC|701|102|S|5102"), QStringLiteral("PC|702|500|S|5102"), QStringLiteral("PC|703|500|S|5102"),
          QStringLiteral("SV|801|-|-|5933")}},
    };
    int iOS = 140;
    for (const auto& c : casos) {
        ++iOS;
        if (!c.bPadroesNFCe)
            b.Sql(QStringLiteral("UPDATE TAB_PADROES_NFCE SET CM_CFOP = NULL, CM_CFOP_SV = NULL, CM_CST_CSOSN = NULL"));
        else
            b.Sql(QStringLiteral("UPDATE TAB_PADROES_NFCE SET CM_CFOP = ?, CM_CFOP_SV = '5949', CM_CST_CSOSN = ?"),
                  {FixturaFaturaNFCe::kCFOPPadrao, FixturaFaturaNFCe::kCSTPadrao});
        FixturaNFe::Ordem(*b.dm, iOS);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 1, iOS, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 100, 100);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 2, iOS, kProdutoSemCest, QStringLiteral("AM-1"), QStringLiteral("PC"), 1, 100, 100);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 3, iOS, kProdutoUmCest, QStringLiteral("PN-1"), QStringLiteral("UN"), 1, 50, 50);
        FixturaNFe::ServicoOrdem(*b.dm, iOS * 10 + 4, iOS, kServicoOrdem, QStringLiteral("ALN"), 1, 80, 80);
        FixturaNFe::FechaOrdem(*b.dm, iOS, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, iOS, kClienteOrdem);
        const int iDoc = gera(iOS, QStringLiteral("OS:%1;").arg(iOS));
        ASSERT_GT(iDoc, 0) << c.sCaso;
        EXPECT_EQ(linhas(iDoc, "CM_PC_SV, CM_COD_EST, CM_CST, CM_REG_TRI, CM_CFOP"), c.esperado) << c.sCaso;
    }
}

// A shop whose regime changed keeps its products' old default ICMS row: the NFC-e line takes the
// product's row of the company's regime (its default row first, else its first row of the
// regime), never an empty CSOSN for a product that has one.
TEST_F(GeraNFCeTest, LinhaTomaASituacaoDoRegimeDaEmpresa)
{
    const auto icms = [this](int iCodEst, const char* sCodigo, bool bPadrao) {
        FixturaNFe::TTribProd t;
        t.sCodSitu = QString::fromLatin1(sCodigo);
        t.bPadrao = bPadrao;
        FixturaNFe::TribProd(*b.dm, iCodEst, t);
    };
    icms(kProdutoCest, "00", true); // the default row: the normal regime's
    icms(kProdutoCest, "102", false);
    icms(kProdutoSemCest, "500", false);
    icms(kProdutoSemCest, "101", true);
    icms(kProdutoSemCest, "20", false);
    const struct {
        int iRegime;
        QStringList esperado; // of kProdutoCest, kProdutoSemCest
    } casos[] = {
        {FixturaNFe::kRegimeSimples, {QStringLiteral("%1|102|S").arg(kProdutoCest), QStringLiteral("%1|101|S").arg(kProdutoSemCest)}},
        {FixturaNFe::kRegimeNormal, {QStringLiteral("%1|00|N").arg(kProdutoCest), QStringLiteral("%1|20|N").arg(kProdutoSemCest)}},
    };
    int iOS = 170;
    for (const auto& c : casos) {
        ++iOS;
        b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ?"), {c.iRegime});
        FixturaNFe::Ordem(*b.dm, iOS);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 1, iOS, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 100, 100);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 2, iOS, kProdutoSemCest, QStringLiteral("AM-1"), QStringLiteral("PC"), 1, 100, 100);
        FixturaNFe::FechaOrdem(*b.dm, iOS, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, iOS, kClienteOrdem);
        const int iDoc = gera(iOS, QStringLiteral("OS:%1;").arg(iOS));
        ASSERT_GT(iDoc, 0) << c.iRegime;
        EXPECT_EQ(linhas(iDoc, "CM_COD_EST, CM_CST, CM_REG_TRI"), c.esperado) << c.iRegime;
    }
}

// The settings and registers a generation reads (kept while it runs, every line asking the same)
// are read anew by the next one, made by the same preparation: what changed in between is what
// its lines take.
TEST_F(GeraNFCeTest, OsCadastrosLidosNumaGeracaoValemSoParaEla)
{
    // A note made on the last days of the PIS and COFINS, which the registers still fill.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    TPrepNFe prep(*b.dm);
    prep.bNFCe = true;
    prep.iCodCli = kClienteOrdem;
    const auto geraCom = [&](int iOS) {
        FixturaNFe::Ordem(*b.dm, iOS);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 1, iOS, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 100, 100);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 2, iOS, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 90, 90);
        FixturaNFe::FechaOrdem(*b.dm, iOS, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, iOS, kClienteOrdem);
        b.msg.respostas = {true};
        return GeraLoteNFCe(prep, QStringLiteral("OS:%1;").arg(iOS), true, false, kClienteOrdem, iOS) ? prep.iCodDanfeCriada : 0;
    };
    const char* colunas = "CM_COD_EST, CM_ALQ_ICMS, CM_CST_PIS, CM_CST_COFINS";
    const int iPrimeira = geraCom(151);
    ASSERT_GT(iPrimeira, 0);
    const QStringList antes = linhas(iPrimeira, colunas);
    b.Sql(QStringLiteral("UPDATE TAB_PADROES_NFCE SET CM_CST_PIS = '49', CM_CST_COFINS = '49'"));
    b.Sql(QStringLiteral("UPDATE TAB_ICMS_NFCE_PDR SET CM_ALQ_ICMS = 7"));
    const int iSegunda = geraCom(152);
    ASSERT_GT(iSegunda, 0);
    const QStringList depois = linhas(iSegunda, colunas);
    ASSERT_EQ(depois.size(), 2);
    EXPECT_NE(depois, antes);
    for (const QString& l : depois)
        EXPECT_EQ(l, QStringLiteral("%1|7.00|49|49").arg(kProdutoCest)) << antes.join(QLatin1Char(' ')).toStdString();
}

TEST_F(GeraNFCeTest, ServicosComISSQNDoCadastro)
{
    FixturaNFe::Ordem(*b.dm, 51);
    FixturaNFe::ServicoOrdem(*b.dm, 511, 51, kServicoOrdem, QStringLiteral("ALN"), 1, 200, 200);
    FixturaNFe::ServicoOrdem(*b.dm, 512, 51, 0, QStringLiteral("LIVRE"), 1, 40, 40);
    FixturaNFe::FechaOrdem(*b.dm, 51, 0);
    FixturaFaturaNFCe::Fatura(*b.dm, 51, kClienteOrdem);
    const int iDoc = gera(51, QStringLiteral("OS:51;"));
    ASSERT_GT(iDoc, 0);
    EXPECT_EQ(linhas(iDoc, "CM_PC_SV, CM_COD_EST, CM_CFOP, CM_BC_ISSQN, CM_ALQ_ISSQN, CM_TOT_ISSQN, CM_NUM_ITE_PED"),
              (QStringList{QStringLiteral("SV|801|5933|200.00|5.00|10.00|-"), QStringLiteral("SV|-1|5933|40.00|0.00|0.00|-")}));
    EXPECT_EQ(cabecalho(iDoc, "CM_TOT_ISSQN"), TCentavos::DeCentavos(1000));
}

TEST_F(GeraNFCeTest, FontesJuntasEVendaSemProdutos)
{
    // Order 61's part and sale 8's line are one product at one price: one line of 1 + (3 - 1).
    FixturaNFe::Ordem(*b.dm, 61);
    FixturaNFe::PecaOrdem(*b.dm, 611, 61, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 50, 50);
    FixturaNFe::ServicoOrdem(*b.dm, 611, 61, kServicoOrdem, QStringLiteral("ALN"), 1, 80, 80);
    FixturaNFe::FechaOrdem(*b.dm, 61, 0);
    FixturaNFeVenda::Venda(*b.dm, 8, kClienteOrdem);
    FixturaNFeVenda::ItemVenda(*b.dm, 81, 8, kProdutoCest, QStringLiteral("PF-1"), 3, 1, 50);
    FixturaNFeVenda::FechaVenda(*b.dm, 8, 0);
    FixturaFaturaNFCe::Fatura(*b.dm, 61, kClienteOrdem);
    const int iDoc = gera(61, QStringLiteral("OS:61;VND:8;"));
    ASSERT_GT(iDoc, 0);
    EXPECT_EQ(linhas(iDoc, "CM_PC_SV, CM_COD_EST, CM_QTD_VND, CM_VAL_TOT"),
              (QStringList{QStringLiteral("PC|701|3.00|150.00"), QStringLiteral("SV|801|1.00|80.00")}));

    // Without products the sale gets neither a link nor lines.
    FixturaFaturaNFCe::Fatura(*b.dm, 62, kClienteOrdem);
    const int iSemProd = gera(62, QStringLiteral("OS:61;VND:8;"), false, true);
    ASSERT_GT(iSemProd, 0);
    EXPECT_EQ(FixturaNFeVenda::Linhas(b, QStringLiteral("SELECT CM_COD_OS, CM_COD_VND FROM TAB_CTR_NFCE WHERE CM_COD_DANFE = ?"), iSemProd),
              QStringList{QStringLiteral("61|-1")});
    EXPECT_EQ(linhas(iSemProd, "CM_PC_SV, CM_COD_EST"), QStringList{QStringLiteral("SV|801")});
}

TEST_F(GeraNFCeTest, DescontoRepartidoAoCentavo)
{
    const struct {
        const char* sCaso;
        double dDesconto;
        QStringList esperado;
    } casos[] = {
        // 33,33 % of 10,00 is 3,33 three times: the cent left goes on the largest discount.
        {"10,00 em três", 10, {QStringLiteral("3.33"), QStringLiteral("3.33"), QStringLiteral("3.34")}},
        // 0,01 three times is too much: what is over comes off, none below 0.
        {"0,02 em três", 0.02, {QStringLiteral("0.01"), QStringLiteral("0.01"), QStringLiteral("0.00")}},
    };
    int iOS = 70;
    for (const auto& c : casos) {
        ++iOS;
        FixturaNFe::Ordem(*b.dm, iOS);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 1, iOS, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 100, 100);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 2, iOS, kProdutoSemCest, QStringLiteral("AM-1"), QStringLiteral("PC"), 1, 100, 100);
        FixturaNFe::PecaOrdem(*b.dm, iOS * 10 + 3, iOS, kProdutoUmCest, QStringLiteral("PN-1"), QStringLiteral("UN"), 1, 100, 100);
        FixturaNFe::FechaOrdem(*b.dm, iOS, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, iOS, kClienteOrdem, c.dDesconto);
        const int iDoc = gera(iOS, QStringLiteral("OS:%1;").arg(iOS));
        ASSERT_GT(iDoc, 0) << c.sCaso;
        EXPECT_EQ(linhas(iDoc, "CM_TOT_DESCONTO"), c.esperado) << c.sCaso;
        EXPECT_EQ(cabecalho(iDoc, "CM_TOT_DESCONTO"), TCentavos::DeReais(c.dDesconto)) << c.sCaso;
        EXPECT_EQ(cabecalho(iDoc, "CM_TOT_NF"), TCentavos::DeCentavos(30000) - TCentavos::DeReais(c.dDesconto)) << c.sCaso;
    }
}

TEST_F(GeraNFCeTest, DescontosDeDuasOrdensSomados)
{
    // Order 81: a part with 10,00 of its own discount and 5,00 general; order 82: a service with 5,00.
    FixturaNFe::Ordem(*b.dm, 81);
    FixturaNFe::PecaOrdem(*b.dm, 811, 81, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 2, 50, 90);
    FixturaNFe::FechaOrdem(*b.dm, 81, 5);
    FixturaNFe::Ordem(*b.dm, 82);
    FixturaNFe::ServicoOrdem(*b.dm, 821, 82, kServicoOrdem, QStringLiteral("ALN"), 1, 80, 75);
    FixturaNFe::FechaOrdem(*b.dm, 82, 0);
    FixturaFaturaNFCe::Fatura(*b.dm, 81, kClienteOrdem, 2.5);
    const int iDoc = gera(81, QStringLiteral("OS:81;OS:82;"));
    ASSERT_GT(iDoc, 0);
    EXPECT_EQ(cabecalho(iDoc, "CM_TOT_DESCONTO"), TCentavos::DeCentavos(2250));
    EXPECT_EQ(cabecalho(iDoc, "CM_TOT_NF"), TCentavos::DeCentavos(18000 - 2250));
}

TEST_F(GeraNFCeTest, FalhaNoMeioNaoDeixaNada)
{
    const struct {
        const char* sCaso;
        const char* sPreparo;
        const char* sLista;
        const char* sMotivo;
    } casos[] = {
        // The sale of the list is gone: the order's lines and link already written go too.
        {"venda sumida", nullptr, "OS:91;VND:999;", "A venda 999 não foi encontrada."},
        // The database refuses the payment after every line and link was written.
        {"pagamento recusado", "ALTER TABLE TAB_PGTS_NFE ADD CONSTRAINT CHK_TESTE_PGT CHECK (CM_FORMA <> '01')", "OS:91;", nullptr},
    };
    ordemSimples(91, 91);
    FixturaFaturaNFCe::Pagamento(*b.dm, 9101, 91, QStringLiteral("DIN"), 2000, 0);
    for (const auto& c : casos) {
        if (c.sPreparo)
            b.Sql(QString::fromLatin1(c.sPreparo));
        b.msg.ditas.clear();
        TPrepNFe prep(*b.dm);
        b.msg.respostas = {true};
        EXPECT_FALSE(GeraLoteNFCe(prep, QString::fromLatin1(c.sLista), true, true, kClienteOrdem, 91)) << c.sCaso;
        for (const char* sTabela : {"TAB_CAB_DANFE", "TAB_ITEM_DANFE", "TAB_CTR_NFCE", "TAB_PGTS_NFE"})
            EXPECT_EQ(conta(sTabela), 0) << c.sCaso << " " << sTabela;
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("ERRO"));
        EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(kFalhaGeraNFCeTest)) << b.msg.ditas.last().texto.toStdString();
        if (c.sMotivo)
            EXPECT_TRUE(b.msg.ditas.last().texto.endsWith(QString::fromUtf8(c.sMotivo))) << b.msg.ditas.last().texto.toStdString();
        EXPECT_EQ(prep.iCodDanfeCriada, 0);
        EXPECT_TRUE(prep.Documento().Produtos().empty());
        EXPECT_FALSE(prep.bPermiteInsert);
        EXPECT_FALSE(prep.bNaoRecalcProd);
    }
}

// Two stations pressing "NFC-e " for one invoice: the one that comes second finds the first one's
// link under the invoice's lock and makes nothing of its own; a link released (a cancelled NFC-e
// replaced) lets a new one be made.
TEST_F(GeraNFCeTest, FaturaComNFCeNaoGanhaOutra)
{
    ordemSimples(12, 1);
    const int iPrimeira = gera(1, QStringLiteral("OS:12;"));
    ASSERT_GT(iPrimeira, 0);
    const int iCabecalhos = conta("TAB_CAB_DANFE");
    b.msg.ditas.clear();
    EXPECT_EQ(gera(1, QStringLiteral("OS:12;")), 0);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, QString::fromUtf8("Essa fatura já possui uma NFC-e. Clique em NFC-e novamente para abri-la."));
    EXPECT_EQ(conta("TAB_CAB_DANFE"), iCabecalhos);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_NFCE WHERE CM_COD_FATURA = 1")).toInt(), 1);

    b.Sql(QStringLiteral("UPDATE TAB_CTR_NFCE SET CM_COD_FATURA = -1 WHERE CM_COD_FATURA = 1"));
    EXPECT_GT(gera(1, QStringLiteral("OS:12;")), iPrimeira);
}

// A sale's line keeps its own discount on the NFC-e as on the NF-e; only the general discount
// (the sale's and the invoice's) is shared by the lines' values.
TEST_F(GeraNFCeTest, CadaLinhaGuardaOProprioDesconto)
{
    const struct {
        const char* sCaso;
        double dDescontoFatura;
        QStringList esperado;
    } casos[] = {
        {"só o desconto geral da venda", 0, {QStringLiteral("1.71"), QStringLiteral("1.79")}},
        {"e o da fatura", 1, {QStringLiteral("1.82"), QStringLiteral("2.68")}},
    };
    int iVnd = 90;
    for (const auto& c : casos) {
        ++iVnd;
        FixturaNFeVenda::Venda(*b.dm, iVnd, kClienteOrdem);
        FixturaNFeVenda::ItemVenda(*b.dm, iVnd * 10 + 1, iVnd, kProdutoCest, QStringLiteral("PF-1"), 3, 0, 10, 1.5);
        FixturaNFeVenda::ItemVenda(*b.dm, iVnd * 10 + 2, iVnd, kProdutoUmCest, QStringLiteral("PN-175"), 1, 0, 250, 0);
        FixturaNFeVenda::FechaVenda(*b.dm, iVnd, 2);
        FixturaFaturaNFCe::Fatura(*b.dm, iVnd, kClienteOrdem, c.dDescontoFatura);
        const int iDoc = gera(iVnd, QStringLiteral("VND:%1;").arg(iVnd));
        ASSERT_GT(iDoc, 0) << c.sCaso;
        EXPECT_EQ(linhas(iDoc, "CM_TOT_DESCONTO"), c.esperado) << c.sCaso;
        EXPECT_EQ(cabecalho(iDoc, "CM_TOT_NF"), TCentavos::DeCentavos(28000 - 350) - TCentavos::DeReais(c.dDescontoFatura)) << c.sCaso;
    }
}

// An NFC-e of an order's parts alone (the labour on an NFS-e) takes the parts' share of the
// order's general discount, by value, as the NF-e does.
TEST_F(GeraNFCeTest, PecasDaOrdemLevamSoASuaParteDoDesconto)
{
    FixturaNFe::Ordem(*b.dm, 95);
    FixturaNFe::PecaOrdem(*b.dm, 951, 95, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 300, 300);
    FixturaNFe::PecaOrdem(*b.dm, 952, 95, kProdutoUmCest, QStringLiteral("PN-1"), QStringLiteral("UN"), 1, 200, 200);
    FixturaNFe::ServicoOrdem(*b.dm, 951, 95, kServicoOrdem, QStringLiteral("ALN"), 1, 500, 500);
    FixturaNFe::FechaOrdem(*b.dm, 95, 100);
    FixturaFaturaNFCe::Fatura(*b.dm, 95, kClienteOrdem);
    const int iDoc = gera(95, QStringLiteral("OS:95;"), true, false);
    ASSERT_GT(iDoc, 0);
    EXPECT_EQ(linhas(iDoc, "CM_PC_SV, CM_TOT_DESCONTO"), (QStringList{QStringLiteral("PC|30.00"), QStringLiteral("PC|20.00")}));
    EXPECT_EQ(cabecalho(iDoc, "CM_TOT_NF"), TCentavos::DeCentavos(45000));
}
