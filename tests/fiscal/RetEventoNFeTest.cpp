// The event reply: one result per event with its own status, two events of one key, a stored
// processed event, and a text with only the request part.
#include "fiscal/nfe/RetEventoNFe.h"

#include <gtest/gtest.h>

namespace {

QByteArray retEventoNFeResultado(int cStat, const char* motivo, int seq, const char* prot, const char* dest)
{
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
    EXPECT_EQ(r.cStat, 128);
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
        EXPECT_EQ(e.CNPJDest, QLatin1String(esperados[i].dest)) << i;
        EXPECT_EQ(e.chNFe, QStringLiteral("43241111222333000181550010001234561102030402"));
        EXPECT_TRUE(e.XML.startsWith("<infEvento")) << e.XML.toStdString();
    }
    EXPECT_EQ(r.retEvento[0].dhRegEvento.date(), QDate(2024, 11, 20));
}

TEST(RetEventoNFe, StoredProcessedEventAndRequestOnly)
{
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
    EXPECT_EQ(proc.InfEvento.tpEvento, zvConversao::TpcnTpEvento::teCancelamento);
    EXPECT_EQ(proc.InfEvento.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(proc.InfEvento.detEvento.xJust, QStringLiteral("Pedido cancelado pelo cliente"));
    EXPECT_EQ(proc.InfEvento.id, QStringLiteral("ID11011143241111222333000181550010001234561102030401"));
    ASSERT_EQ(proc.retEvento.size(), 1);
    EXPECT_EQ(proc.retEvento[0].nProt, QStringLiteral("143240000000021"));

    TRetEventoNFe soPedido;
    soPedido.Leitor.Arquivo = evento;
    EXPECT_FALSE(soPedido.LerXml());
    EXPECT_EQ(soPedido.InfEvento.detEvento.nProt, QStringLiteral("143240000000001"));
}
