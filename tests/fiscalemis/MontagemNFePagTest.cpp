// Layout 4.00's pag: made from the declared payments (TAB_PGTS_NFE) and the header's payment form
// and purpose; the instalments also as cobr's dup.
#include "MontagemNFeTeste.h"

#include "dfe/nfe/NFe.h"

#include <functional>
#include <vector>

using namespace MontagemTeste;

namespace {

using MontagemNFePagTest = TMontagemNFeTeste;

struct TPgtoMontagem {
    const char* forma;
    double valor;
};

struct TCasoPagMontagem {
    const char* nome;
    TColunas cabecalho;
    std::vector<TPgtoMontagem> pagamentos;
    QStringList detPag; // "tPag:vPag" each
    const char* vTroco;
};

TEST_F(MontagemNFePagTest, FormasDePagamentoDoDocumento)
{
    const std::vector<TCasoPagMontagem> casos{
        {"à vista sem parcelas: o total em dinheiro", {{"CM_FOR_PGT", 0}}, {}, {s("01:100.00")}, "(ausente)"},
        {"a prazo em duas parcelas: duplicatas", {{"CM_FOR_PGT", 1}}, {{"", 60}, {"", 40}},
         {s("14:60.00"), s("14:40.00")}, "(ausente)"},
        {"outra forma sem parcelas", {{"CM_FOR_PGT", 2}}, {}, {s("99:100.00")}, "(ausente)"},
        {"parcela menor que o total: o resto pela forma do cabeçalho", {{"CM_FOR_PGT", 0}}, {{"", 30}},
         {s("01:30.00"), s("01:70.00")}, "(ausente)"},
        {"formas declaradas com troco", {{"CM_FOR_PGT", 0}}, {{"03", 80}, {"01", 30}, {"", 0}},
         {s("03:80.00"), s("01:30.00")}, "10.00"},
        {"código desconhecido: a forma do cabeçalho", {{"CM_FOR_PGT", 1}}, {{"07", 100}}, {s("14:100.00")}, "(ausente)"},
        {"ajuste: sem pagamento", {{"CM_FIN_ALD", 3}}, {{"01", 100}}, {s("90:0.00")}, "(ausente)"},
        {"devolução: sem pagamento", {{"CM_FIN_ALD", 4}}, {}, {s("90:0.00")}, "(ausente)"},
        {"documento de valor 0 sem parcelas: sem pagamento", {{"CM_TOT_NF", 0.0}}, {}, {s("90:0.00")}, "(ausente)"},
    };
    for (const TCasoPagMontagem& c : casos) {
        SCOPED_TRACE(c.nome);
        const int iCod = Documento(c.cabecalho);
        int n = 0;
        for (const TPgtoMontagem& p : c.pagamentos)
            Insere("TAB_PGTS_NFE", "CM_COD_PGT_NFE", {},
                   {{"CM_COD_DANFE", iCod}, {"CM_PAR_CEL", s("%1").arg(++n)}, {"CM_VAL_PGT", p.valor},
                    {"CM_FORMA", s(p.forma)}, {"CM_DAT_VENC", QDate::currentDate().addDays(30 * n)}});
        const QString xml = Monta(iCod);
        const QStringList tipos = Valores(xml, s("detPag/tPag")), valores = Valores(xml, s("detPag/vPag"));
        QStringList detPag;
        for (int i = 0; i < tipos.size() && i < valores.size(); ++i)
            detPag << tipos[i] + QLatin1Char(':') + valores[i];
        EXPECT_EQ(detPag, c.detPag);
        // The header's indicator with each payment: cash 0, term 1; none for "other" or nothing paid.
        const int iForPgt = banco.Valor(s("SELECT CM_FOR_PGT FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt();
        const bool bSemPagamento = c.detPag == QStringList({s("90:0.00")});
        const QString indicador = bSemPagamento || iForPgt == 2 ? QString() : QString::number(iForPgt);
        EXPECT_EQ(Valores(xml, s("detPag/indPag")), indicador.isEmpty() ? QStringList() : QStringList(c.detPag.size(), indicador));
        EXPECT_EQ(Valor(xml, s("pag/vTroco")), s(c.vTroco));
        // Every declared row is an instalment of cobr, as it stands.
        EXPECT_EQ(Valores(xml, s("cobr/dup")).size(), static_cast<qsizetype>(c.pagamentos.size()));
    }
}

TEST_F(MontagemNFePagTest, OIndicadorDoPagamentoVoltaNaLeitura)
{
    const QString xml = Monta(Documento({{"CM_FOR_PGT", 1}}));
    TNFe lida;
    lida.SetXMLString(xml.toUtf8());
    ASSERT_EQ(lida.pag.Count(), 1);
    ASSERT_TRUE(lida.pag[0].indPag.has_value());
    EXPECT_EQ(*lida.pag[0].indPag, TpcnIndicadorPagamento::ipPrazo);
    EXPECT_EQ(lida.pag[0].tPag, TpcnFormaPagamento::fpDuplicataMercantil);
}

TEST_F(MontagemNFePagTest, CartaoComCredenciadoLevaOGrupoCard)
{
    const int iCod = Documento();
    Insere("TAB_PGTS_NFE", "CM_COD_PGT_NFE", {},
           {{"CM_COD_DANFE", iCod}, {"CM_VAL_PGT", 100.0}, {"CM_FORMA", s("03")}, {"CM_BANDEIRA", s("02")},
            {"CM_NUM_AUT", s("AUT123")}, {"CM_CNPJ_CRED", s("01.027.058/0001-91")}, {"CM_INTEGRA_PGT", 1}});
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("card/tpIntegra")), s("1"));
    EXPECT_EQ(Valor(xml, s("card/CNPJ")), s("01027058000191"));
    EXPECT_EQ(Valor(xml, s("card/tBand")), s("02"));
    EXPECT_EQ(Valor(xml, s("card/cAut")), s("AUT123"));
}

TEST_F(MontagemNFePagTest, FaturaSoComNumero)
{
    const int iCom = Documento({{"CM_INFO_FATURA", s("FAT-1")}, {"CM_VAL_ORIG", 100.0}, {"CM_DES_FATURA", 5.0},
                                {"CM_VAL_LIQ_FATURA", 95.0}});
    const QString xml = Monta(iCom);
    EXPECT_EQ(Valor(xml, s("fat/nFat")), s("FAT-1"));
    EXPECT_EQ(Valor(xml, s("fat/vOrig")), s("100.00"));
    EXPECT_EQ(Valor(xml, s("fat/vDesc")), s("5.00"));
    EXPECT_EQ(Valor(xml, s("fat/vLiq")), s("95.00"));
    EXPECT_EQ(Valor(Monta(Documento({{"CM_INFO_FATURA", s("  ")}})), s("cobr/fat")), s("(ausente)"));
}

} // namespace
