// Layout 4.00's pag: made from the declared payments (TAB_PGTS_NFE) and the header's payment form
// and purpose; the instalments also as cobr's dup.
#include "MontagemNFeTeste.h"

#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFe.h"

#include <functional>
#include <vector>

using namespace MontagemTeste;

namespace {

using MontagemNFePagTest = TMontagemNFeTeste;

// A row of no declared form is an instalment of the document's list (with its due date); one
// with a form was paid at once.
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

// Only cash gives change: the other forms passing the total are refused before sending, as on
// the NFC-e; cash over the total is change.
TEST_F(MontagemNFePagTest, TrocoSoDoDinheiro)
{
    const struct {
        const char* nome;
        std::vector<TPgtoMontagem> pagamentos;
        bool bRecusa;
        const char* vTroco;
    } casos[] = {
        {"cartão além do total", {{"03", 250}}, true, ""},
        {"boleto e cartão além do total", {{"15", 60}, {"03", 41}}, true, ""},
        {"cartão e dinheiro com troco", {{"03", 60}, {"01", 50}}, false, "10.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int iCod = Documento({{"CM_FOR_PGT", 0}});
        for (const TPgtoMontagem& p : c.pagamentos)
            Insere("TAB_PGTS_NFE", "CM_COD_PGT_NFE", {}, {{"CM_COD_DANFE", iCod}, {"CM_VAL_PGT", p.valor}, {"CM_FORMA", s(p.forma)}});
        if (c.bRecusa) {
            try {
                Monta(iCod);
                ADD_FAILURE() << "montada";
            } catch (const EZvDFeException& e) {
                EXPECT_TRUE(e.Mensagem().contains(s("só o dinheiro dá troco"))) << e.Mensagem().toStdString();
            }
            continue;
        }
        EXPECT_EQ(Valor(Monta(iCod), s("pag/vTroco")), s(c.vTroco));
    }
}

TEST_F(MontagemNFePagTest, FormasDePagamentoDoDocumento)
{
    const std::vector<TCasoPagMontagem> casos{
        {"à vista sem parcelas: o total em dinheiro", {{"CM_FOR_PGT", 0}}, {}, {s("01:100.00")}, "(ausente)"},
        {"a prazo em duas parcelas: duplicatas", {{"CM_FOR_PGT", 1}}, {{"", 60}, {"", 40}},
         {s("99:60.00"), s("99:40.00")}, "(ausente)"},
        {"outra forma sem parcelas", {{"CM_FOR_PGT", 2}}, {}, {s("99:100.00")}, "(ausente)"},
        {"parcela menor que o total: o resto pela forma do cabeçalho", {{"CM_FOR_PGT", 0}}, {{"", 30}},
         {s("01:30.00"), s("01:70.00")}, "(ausente)"},
        {"formas declaradas com troco", {{"CM_FOR_PGT", 0}}, {{"03", 80}, {"01", 30}, {"", 0}},
         {s("03:80.00"), s("01:30.00")}, "10.00"},
        {"código desconhecido: a forma do cabeçalho", {{"CM_FOR_PGT", 1}}, {{"07", 100}}, {s("99:100.00")}, "(ausente)"},
        {"ajuste: sem pagamento", {{"CM_FIN_ALD", 3}}, {{"01", 100}}, {s("90:0.00")}, "(ausente)"},
        {"devolução: sem pagamento", {{"CM_FIN_ALD", 4}}, {}, {s("90:0.00")}, "(ausente)"},
        {"documento de valor 0 sem parcelas: sem pagamento", {{"CM_TOT_NF", 0.0}}, {}, {s("90:0.00")}, "(ausente)"},
    };
    for (const TCasoPagMontagem& c : casos) {
        SCOPED_TRACE(c.nome);
        const int iCod = Documento(c.cabecalho);
        int n = 0;
        QStringList indicadores;
        const int iForPgt = banco.Valor(s("SELECT CM_FOR_PGT FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt();
        const QString sDoCabecalho = iForPgt == 2 ? QString() : QString::number(iForPgt);
        for (const TPgtoMontagem& p : c.pagamentos) {
            const bool bParcela = QByteArray(p.forma).isEmpty();
            Insere("TAB_PGTS_NFE", "CM_COD_PGT_NFE", {},
                   {{"CM_COD_DANFE", iCod}, {"CM_PAR_CEL", s("%1").arg(++n)}, {"CM_VAL_PGT", p.valor},
                    {"CM_FORMA", s(p.forma)}, {"CM_DAT_VENC", bParcela ? QVariant(QDate::currentDate().addDays(30 * n)) : QVariant()}});
            if (p.valor > 0)
                indicadores << (bParcela ? s("1") : sDoCabecalho);
        }
        const QString xml = Monta(iCod);
        const QStringList tipos = Valores(xml, s("detPag/tPag")), valores = Valores(xml, s("detPag/vPag"));
        QStringList detPag;
        for (int i = 0; i < tipos.size() && i < valores.size(); ++i)
            detPag << tipos[i] + QLatin1Char(':') + valores[i];
        EXPECT_EQ(detPag, c.detPag);
        // Every "other" says what it is.
        EXPECT_EQ(Valores(xml, s("detPag/xPag")).size(), tipos.count(s("99")));
        // An instalment is paid later (1); the rest goes with the header's indicator (cash 0, term
        // 1; none for "other" or nothing paid).
        const bool bSemPagamento = c.detPag == QStringList({s("90:0.00")});
        if (bSemPagamento)
            indicadores.clear();
        else if (indicadores.size() < c.detPag.size())
            indicadores << sDoCabecalho;
        indicadores.removeAll(QString());
        EXPECT_EQ(Valores(xml, s("detPag/indPag")), indicadores);
        EXPECT_EQ(Valor(xml, s("pag/vTroco")), s(c.vTroco));
        // Only the instalments are cobr's dup.
        qsizetype nParcelas = 0;
        for (const TPgtoMontagem& p : c.pagamentos)
            nParcelas += QByteArray(p.forma).isEmpty() && p.valor > 0 ? 1 : 0;
        EXPECT_EQ(Valores(xml, s("cobr/dup")).size(), nParcelas);
    }
}

// What was paid at once is no instalment; each instalment is one dup (001, 002..., due date and
// value) and a detPag paid later with its own means, "other" saying what it is.
TEST_F(MontagemNFePagTest, ParcelasDaFaturaViramDuplicatas)
{
    const int iCod = Documento({{"CM_FOR_PGT", 0}, {"CM_TOT_NF", 240.0}});
    const QDate d1(2027, 2, 1), d2(2027, 3, 1);
    Insere("TAB_PGTS_NFE", "CM_COD_PGT_NFE", {}, {{"CM_COD_DANFE", iCod}, {"CM_VAL_PGT", 100.0}, {"CM_FORMA", s("01")}});
    for (const QDate& d : {d1, d2})
        Insere("TAB_PGTS_NFE", "CM_COD_PGT_NFE", {},
               {{"CM_COD_DANFE", iCod}, {"CM_VAL_PGT", 70.0}, {"CM_FORMA", s("99")}, {"CM_DES_PGT", s("Crediário")}, {"CM_DAT_VENC", d}});
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valores(xml, s("dup/nDup")), (QStringList{s("001"), s("002")}));
    EXPECT_EQ(Valores(xml, s("dup/dVenc")), (QStringList{s("2027-02-01"), s("2027-03-01")}));
    EXPECT_EQ(Valores(xml, s("dup/vDup")), (QStringList{s("70.00"), s("70.00")}));
    EXPECT_EQ(Valores(xml, s("detPag/indPag")), (QStringList{s("0"), s("1"), s("1")}));
    EXPECT_EQ(Valores(xml, s("detPag/tPag")), (QStringList{s("01"), s("99"), s("99")}));
    EXPECT_EQ(Valores(xml, s("detPag/xPag")), (QStringList{s("Crediario"), s("Crediario")})); // the writer drops accents
    EXPECT_EQ(Valores(xml, s("detPag/vPag")), (QStringList{s("100.00"), s("70.00"), s("70.00")}));
    EXPECT_EQ(Valor(xml, s("pag/vTroco")), s("(ausente)"));
    TNFe lida;
    lida.SetXMLString(xml.toUtf8());
    ASSERT_EQ(lida.pag.Count(), 3);
    EXPECT_EQ(lida.pag[1].xPag, s("Crediario"));
}

TEST_F(MontagemNFePagTest, OIndicadorDoPagamentoVoltaNaLeitura)
{
    const QString xml = Monta(Documento({{"CM_FOR_PGT", 1}}));
    TNFe lida;
    lida.SetXMLString(xml.toUtf8());
    ASSERT_EQ(lida.pag.Count(), 1);
    ASSERT_TRUE(lida.pag[0].indPag.has_value());
    EXPECT_EQ(*lida.pag[0].indPag, TpcnIndicadorPagamento::ipPrazo);
    // NT 2020.006's means table has no trade bill: "other", said so.
    EXPECT_EQ(lida.pag[0].tPag, TpcnFormaPagamento::fpOutro);
    EXPECT_EQ(lida.pag[0].xPag, s("Duplicata mercantil"));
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
