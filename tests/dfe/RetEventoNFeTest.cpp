// The event reply: one result per event with its own status, two events of one key, a stored
// processed event, and a text with only the request part.
#include "dfe/nfe/RetEventoNFe.h"

#include <gtest/gtest.h>

namespace {

// Builds reply texts, hands them to Leitor.Arquivo, runs LerXml and compares the fields it filled.
// The helper makes one retEvento whose sequence number appears both in the Id and in nSeqEvento,
// so results of the same key can be told apart. Its dest argument is raw markup, or empty for no
// recipient, whereas motivo and prot are plain element content. The request part ends up in
// InfEvento and the results in the retEvento list, and the return value of LerXml depends on there
// being a result to read.
QByteArray retEventoNFeResultado(int cStat, const char* motivo, int seq, const char* prot, const char* dest)
{
    // The first operand is already a QByteArray, so each + appends bytes; two bare literals could
    // not be added.
    return QByteArrayLiteral("<retEvento versao=\"1.00\"><infEvento Id=\"ID14324000000000") + QByteArray::number(seq)
           + "\"><tpAmb>2</tpAmb><verAplic>RS1.0</verAplic><cOrgao>43</cOrgao><cStat>" + QByteArray::number(cStat)
           + "</cStat><xMotivo>" + motivo + "</xMotivo><chNFe>43241111222333000181550010001234561102030402</chNFe>"
           "<tpEvento>110110</tpEvento><xEvento>Carta de Correcao</xEvento><nSeqEvento>" + QByteArray::number(seq)
           + "</nSeqEvento>" + dest + "<dhRegEvento>2024-11-20T10:16:00-03:00</dhRegEvento><nProt>" + prot
           + "</nProt></infEvento></retEvento>";
}

} // namespace

TEST(RetEventoNFe, EachResultKeepsItsOwnStatus)
{
    TRetEventoNFe r;
    // The batch has its own status, 128, and the three results have 135, 573 and 136. The middle
    // one is a rejection without a protocol number and must still take its place in the list.
    r.Leitor.Arquivo = "<retEnvEvento versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><idLote>12</idLote>"
                       "<tpAmb>2</tpAmb><verAplic>RS1.0</verAplic><cOrgao>43</cOrgao><cStat>128</cStat>"
                       "<xMotivo>Lote de Evento Processado</xMotivo>"
        + retEventoNFeResultado(135, "Evento registrado e vinculado a NF-e", 1, "143240000000011",
                                "<CNPJDest>99888777000161</CNPJDest>")
        + retEventoNFeResultado(573, "Rejeicao: Duplicidade de Evento", 2, "", "<CPFDest>12345678909</CPFDest>")
        + retEventoNFeResultado(136, "Evento registrado, mas nao vinculado a NF-e", 3, "143240000000013", "")
        + "</retEnvEvento>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.idLote, 12);
    // The results are read from the same text and also have a cStat, which must not overwrite the
    // one of the batch.
    EXPECT_EQ(r.cStat, 128);
    // The loop below indexes three entries, so a wrong size has to stop the test here.
    ASSERT_EQ(r.retEvento.size(), 3);
    struct Esperado { int cStat; int seq; const char* prot; const char* dest; };
    const Esperado esperados[] = {
        {135, 1, "143240000000011", "99888777000161"},
        {573, 2, "", "12345678909"},
        {136, 3, "143240000000013", ""},
    };
    for (int i = 0; i < 3; ++i) {
        const TRetInfEvento& e = r.retEvento[i];
        EXPECT_EQ(e.cStat, esperados[i].cStat) << i;
        EXPECT_EQ(e.nSeqEvento, esperados[i].seq) << i;
        EXPECT_EQ(e.nProt, QLatin1String(esperados[i].prot)) << i;
        // One field takes the recipient's number from either element: CNPJDest in the first
        // result, CPFDest in the second. The third has neither and must stay empty, not inherit
        // the value of the result before it.
        EXPECT_EQ(e.CNPJDest, QLatin1String(esperados[i].dest)) << i;
        EXPECT_EQ(e.chNFe, QStringLiteral("43241111222333000181550010001234561102030402"));
        // The stored piece begins at infEvento, without the retEvento element around it.
        EXPECT_TRUE(e.XML.startsWith("<infEvento")) << e.XML.toStdString();
    }
    // Only the date is compared, so the check does not depend on how the -03:00 offset is treated.
    EXPECT_EQ(r.retEvento[0].dhRegEvento.date(), QDate(2024, 11, 20));
}

TEST(RetEventoNFe, StoredProcessedEventAndRequestOnly)
{
    // This request is used twice, first inside procEventoNFe with a result and then alone. It has
    // its own nProt, the number of the protocol being cancelled, which ends in 01, while the
    // result's number ends in 21.
    const QByteArray evento =
        "<evento versao=\"1.00\"><infEvento Id=\"ID11011143241111222333000181550010001234561102030401\">"
        "<cOrgao>43</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
        "<chNFe>43241111222333000181550010001234561102030402</chNFe><dhEvento>2024-11-20T10:15:00-03:00</dhEvento>"
        "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento>"
        "<detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>143240000000001</nProt>"
        "<xJust>Pedido cancelado pelo cliente</xJust></detEvento></infEvento></evento>";
    TRetEventoNFe proc;
    proc.Leitor.Arquivo = "<procEventoNFe versao=\"1.00\">" + evento
                          + retEventoNFeResultado(135, "Evento registrado e vinculado a NF-e", 1, "143240000000021", "")
                          + "</procEventoNFe>";
    ASSERT_TRUE(proc.LerXml());
    // The code 110111 of the request decides the type, although the result built by the helper
    // says 110110.
    EXPECT_EQ(proc.InfEvento.tpEvento, zvConversao::TpcnTpEvento::teCancelamento);
    EXPECT_EQ(proc.InfEvento.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(proc.InfEvento.detEvento.xJust, QStringLiteral("Pedido cancelado pelo cliente"));
    EXPECT_EQ(proc.InfEvento.id, QStringLiteral("ID11011143241111222333000181550010001234561102030401"));
    ASSERT_EQ(proc.retEvento.size(), 1);
    // The number comes from the result and not from the nProt inside detEvento, which appears
    // earlier in the text.
    EXPECT_EQ(proc.retEvento[0].nProt, QStringLiteral("143240000000021"));

    TRetEventoNFe soPedido;
    soPedido.Leitor.Arquivo = evento;
    // False means that no result was found, not that nothing was read: the next check finds the
    // request's fields already filled. Callers can load a request on its own this way, but must
    // not take the return value for a parsing error.
    EXPECT_FALSE(soPedido.LerXml());
    EXPECT_EQ(soPedido.InfEvento.detEvento.nProt, QStringLiteral("143240000000001"));
}

TEST(RetEventoNFe, EpecDetailAndPendingKeys)
{
    TRetEventoNFe r;
    // Several names occur more than once here: IE in detEvento and again in dest, cOrgaoAutor in
    // the request and in the result. The values differ where a mix-up would matter, as with the
    // two IE elements. The result's infEvento has no Id and lacks most of the usual elements, yet
    // it must be read.
    r.Leitor.Arquivo =
        "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID1101404324111122233300018155001000123456110203040201\">"
        "<cOrgao>91</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
        "<chNFe>43241111222333000181550010001234561102030402</chNFe><dhEvento>2024-11-20T10:15:00-03:00</dhEvento>"
        "<tpEvento>110140</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
        "<descEvento>EPEC</descEvento><cOrgaoAutor>43</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>Q1</verAplic>"
        "<dhEmi>2024-11-20T09:00:00-03:00</dhEmi><tpNF>1</tpNF><IE>0960012345</IE><dest><UF>SP</UF>"
        "<CPF>12345678909</CPF><IE>222</IE><vNF>123.45</vNF><vICMS>22.22</vICMS><vST>1.50</vST></dest>"
        "</detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento><cStat>136</cStat>"
        "<tpEvento>110140</tpEvento><cOrgaoAutor>43</cOrgaoAutor>"
        "<chNFePend>43241111222333000181550010001234561102030402</chNFePend>"
        "<chNFePend>43241111222333000181550010001234571102030407</chNFePend></infEvento></retEvento>"
        "</procEventoNFe>";
    ASSERT_TRUE(r.LerXml());
    const TDetEvento& det = r.InfEvento.detEvento;
    // The body that receives the event, 91, and the one of its author, 43, are kept in separate
    // fields.
    EXPECT_EQ(r.InfEvento.cOrgaoInformado, 91);
    EXPECT_EQ(det.cOrgaoAutor, 43);
    EXPECT_EQ(det.tpAutor, zvConversao::TpcnTipoAutor::taEmpresaEmitente);
    EXPECT_EQ(det.verAplic, QStringLiteral("Q1"));
    EXPECT_EQ(det.dhEmi.date(), QDate(2024, 11, 20));
    EXPECT_EQ(det.tpNF, zvConversaoNFe::TpcnTipoNFe::tnSaida);
    EXPECT_EQ(det.IE, QStringLiteral("0960012345")); // the issuer's, not the recipient's
    EXPECT_EQ(det.dest.UF, QStringLiteral("SP"));
    // The recipient came with a CPF; the field is shared by both kinds of number.
    EXPECT_EQ(det.dest.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(det.dest.IE, QStringLiteral("222"));
    // The raw value counts ten-thousandths, so 123.45 is 123.45 x 10000 = 1234500. The three
    // amounts stand inside dest in the text but are stored in the detail itself.
    EXPECT_EQ(det.vNF, TDecimal4::DeBruto(1234500));
    EXPECT_EQ(det.vICMS, TDecimal4::DeBruto(222200));
    EXPECT_EQ(det.vST, TDecimal4::DeBruto(15000));
    ASSERT_EQ(r.retEvento.size(), 1);
    EXPECT_EQ(r.retEvento[0].tpEvento, zvConversao::TpcnTpEvento::teEPECNFe);
    EXPECT_EQ(r.retEvento[0].cOrgaoAutor, 43);
    // chNFePend repeats without a wrapper around the group, and each occurrence adds one entry in
    // the order of the text. The two keys differ, so the check of index 1 would notice the first
    // one read twice.
    ASSERT_EQ(r.retEvento[0].chNFePend.size(), 2);
    EXPECT_EQ(r.retEvento[0].chNFePend[1].ChavePend, QStringLiteral("43241111222333000181550010001234571102030407"));
}
