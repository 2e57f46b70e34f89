// A prepared NF-e sent to the authority, then what the office does with it afterwards: the key
// consulted from the authority's memory (authorised, one more protocol row; a key it never got:
// not found), the nfeProc rebuilt from the recorded protocol when the stored text holds only the
// signed document (schema-valid, still verifying, the authority's very bytes), and its DANFE.
#include "ConsultaNFeTeste.h"
#include "EnvioNFeTeste.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "support/Processo.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class XmlEmissaoTest : public TConsultaNFeTeste {};

TEST_F(XmlEmissaoTest, DepoisDoEnvioConsultaNfeProcEDanfe)
{
    const EnvioNFeTeste::TNotaPreparada nota = EnvioNFeTeste::NotaPreparada(*banco.dm, 2, 7);
    ASSERT_GT(nota.iCodDanfe, 0);
    TFrmNovoModuloNFE& m = Consultor();
    ASSERT_TRUE(FixturaEmissao::Envia(m, nota.idLote, nota.iCodDanfe).bOk);
    const QString chave = m.sChaveNFE;
    ASSERT_EQ(chave.size(), 44);
    const TAutoridadeNFe::Nota recebida = autoridade.DaChave(chave.toLatin1());
    ASSERT_EQ(recebida.cStat, 100);

    // The authority remembers the key: authorised again, one more protocol row.
    retornos.clear();
    EXPECT_EQ(m.ConsultaNFE(chave, nota.iCodDanfe), s("AUTORIZADO"));
    EXPECT_EQ(Protocolos(nota.iCodDanfe), 2);
    ASSERT_EQ(retornos.size(), 1);
    EXPECT_TRUE(retornos[0].paineis.contains(s("Protocolo: ") + QString::fromLatin1(recebida.nProt)));
    // A key it never received is not found.
    EXPECT_EQ(m.ConsultaNFE(s("35241111222333000181550010000099991123456786"), nota.iCodDanfe), s("NAOLOCALIZADO"));

    // A header stored before its protocol was known: the nfeProc comes from the recorded one.
    banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = ?"), {recebida.xml, nota.iCodDanfe});
    const QString arquivo = banco.inst.Caminho(s("proc.xml"));
    ASSERT_TRUE(m.GeraXmlComProtocolo(arquivo, QString::fromUtf8(recebida.xml), nota.iCodDanfe));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray proc = f.readAll();
    EXPECT_EQ(EnvioNFeTeste::ElementoNFe(proc), recebida.xml);
    EXPECT_TRUE(proc.contains("<nProt>" + recebida.nProt + "</nProt>"));
    EXPECT_EQ(EnvioNFeTeste::ErroAssinatura(proc), QString());
    EXPECT_EQ(EnvioNFeTeste::ErroSchema(proc, s("procNFe_v4.00.xsd")), QString());

    const QString pdf = banco.inst.Caminho(s("danfe.pdf"));
    ASSERT_TRUE(m.ImprimirNFE(nota.iCodDanfe, true, pdf));
    QByteArray texto;
    EXPECT_EQ(ExecutaPrograma(s("pdftotext"), {pdf, s("-")}, &texto), 0);
    EXPECT_TRUE(QString::fromUtf8(texto).remove(QLatin1Char(' ')).contains(chave));
}

} // namespace
