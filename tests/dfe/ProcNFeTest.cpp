// The authorised-document file: the signed NFe followed by its protNFe, built from the protocol's
// own data, from a receipt or situation reply, or from the two texts; checked against the
// authority's procNFe schema and by its names.
#include "NFeExemplo.h"
#include "dfe/nfe/NFe.h"

#include "core/Utf8.h"
#include "core/Codificacao.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/ssl/DFeSSL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test fills a TProcNFe, calls GerarXML and then reads the result from Gerador: the bytes in
// ArquivoFormatoXML, the messages in ListaDeAlertas. The inputs decide the route: protocol fields
// set by hand, a reply file named by a path, or the two texts in XML_NFe and XML_prot. The helpers
// supply the shared fixture, a complete set of protocol fields that a test then overrides, and the
// UTF-8 conversion needed before schema validation. The fixture must hold the key below, because
// the tests expect it back without ever giving it to the object.
const QString kChaveProcNFe = QStringLiteral("43241111222333000181550010001234561102030402");

QString fixtureProcNFe()
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/nfe400_proc_simples.xml");
}

QString schemaProcNFe()
{
    return PastaSchemasNFe() + QStringLiteral("/procNFe_v4.00.xsd");
}

// The offset of the protocol's state, not this machine's: the state table is in force.
class ProcNFe : public TFusoPelaTabelaNFe {};

// What is saved and validated is UTF-8; the writer's output is 8-bit.
QByteArray utf8ProcNFe(const QByteArray& xml)
{
    // The writer gives one byte per character, so an accented letter would be an invalid sequence
    // to a validator told to expect UTF-8. Decoding first and encoding again makes the bytes agree
    // with the declaration.
    return Codificacao::DeWindows1252(xml).toUtf8();
}

void gravaProcNFe(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    // ASSERT_TRUE leaves only this helper: the test is marked as failed, but its remaining lines
    // still run. The file is closed when f goes out of scope, so the content is on disk before a
    // caller reads it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// The number of days carries no offset, so whatever offset appears in the XML was chosen while
// writing.
double diasProcNFe(int ano, int mes, int dia, int h, int m)
{
    return ZvUtil::DateTimeToDays(QDateTime(QDate(ano, mes, dia), QTime(h, m)));
}

// chNFe is left unset on purpose of the checks: the key has to come out of the NFe file. Tests
// change single fields after this call, since calling it later would overwrite them.
void protocoloPropriosProcNFe(TProcNFe& proc)
{
    proc.PathNFe = fixtureProcNFe();
    proc.Versao = s("4.00");
    proc.tpAmb = zvConversao::TpcnTipoAmbiente::taProducao;
    proc.verAplic = s("RS20241120");
    proc.dhRecbto = diasProcNFe(2024, 11, 20, 8, 1);
    proc.nProt = s("143240000000001");
    proc.digVal = s("tVnNUGb2H0D1aT8PujGh+9DF6U8=");
    proc.cStat = 100;
    proc.xMotivo = s("Autorizado o uso da NF-e");
}

TEST_F(ProcNFe, ArquivoDosDadosProprioPassaNoSchema)
{
    TProcNFe proc;
    protocoloPropriosProcNFe(proc);
    ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.join(s("; ")).toStdString();
    // Nothing assigned chNFe, so this shows that GerarXML took the key from the file at PathNFe.
    EXPECT_EQ(proc.chNFe, kChaveProcNFe);
    const QByteArray xml = proc.Gerador.ArquivoFormatoXML;
    // The fixture's own nfeProc wrapper and declaration are dropped: one of each remains.
    EXPECT_EQ(xml.count("<?xml"), 1);
    EXPECT_EQ(xml.count("<nfeProc"), 1);
    // The prefix fixes the attribute order, versao before xmlns, and leaves no room for white
    // space between the declaration, the wrapper and the NFe.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns"));
    // The Id is the protocol number with ID in front, and taProducao is written as 1.
    EXPECT_TRUE(xml.contains("<infProt Id=\"ID143240000000001\"><tpAmb>1</tpAmb>"));
    EXPECT_TRUE(xml.contains("<dhRecbto>2024-11-20T08:01:00-03:00</dhRecbto>"));
    EXPECT_TRUE(xml.endsWith("</protNFe></nfeProc>"));

    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    QString msg;
    // The schema is applied to the converted bytes, and msg gives the reason if it refuses them.
    EXPECT_TRUE(ssl.Validar(utf8ProcNFe(xml), schemaProcNFe(), msg)) << msg.toStdString();
}

TEST_F(ProcNFe, DataDoRecebimentoEIdDoProtocolo)
{
    // The first two rows differ only in verAplic, and the offset moves from -03:00 to -04:00, so a
    // state prefix there wins over the key, which is 43 in each row. Version 2.00 writes no
    // offset: the "<" after the seconds is the start of the closing tag. The last row gives a
    // number that already starts with ID, which must not be prefixed twice.
    const struct {
        const char* versao;
        const char* verAplic;
        const char* nProt;
        const char* dhRecbto;
        const char* id;
    } casos[] = {
        {"4.00", "SP_NFE_PL009", "135170000000001", "2017-05-22T10:15:00-03:00", "ID135170000000001"},
        {"4.00", "AM4.00", "135170000000001", "2017-05-22T10:15:00-04:00", "ID135170000000001"},
        {"2.00", "SP_NFE_PL009", "135170000000001", "2017-05-22T10:15:00<", "ID135170000000001"},
        {"3.10", "RS3.10", "ID135170000000001", "2017-05-22T10:15:00-03:00", "ID135170000000001"},
    };
    for (const auto& c : casos) {
        TProcNFe proc;
        protocoloPropriosProcNFe(proc);
        proc.Versao = s(c.versao);
        proc.verAplic = s(c.verAplic);
        proc.nProt = s(c.nProt);
        proc.dhRecbto = diasProcNFe(2017, 5, 22, 10, 15);
        ASSERT_TRUE(proc.GerarXML()) << c.versao;
        const QString xml = QString::fromLatin1(proc.Gerador.ArquivoFormatoXML);
        EXPECT_TRUE(xml.contains(s("<dhRecbto>") + s(c.dhRecbto))) << c.versao << " " << xml.toStdString();
        // Both quotes are part of the search, so a doubled prefix such as IDID135170000000001
        // would not match.
        EXPECT_TRUE(xml.contains(s("<infProt Id=\"") + s(c.id) + s("\">"))) << c.versao;
    }
}

TEST_F(ProcNFe, ServidorDeContingenciaTomaOEstadoDaChave)
{
    // The directory is deleted with this object, so it has to outlive GerarXML, which reads the
    // file inside it.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(s("nfe-am.xml"));
    // A key of Amazonas (13): four hours behind, where the "SV" server's own name tells nothing.
    gravaProcNFe(arquivo, "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
                          "Id=\"NFe13241111222333000181550010001234561102030402\"></infNFe></NFe>");
    TProcNFe proc;
    protocoloPropriosProcNFe(proc);
    // This replaces the fixture set by the helper; from here the key starts with 13 instead of 43.
    proc.PathNFe = arquivo;
    proc.verAplic = s("SVRS201705");
    proc.dhRecbto = diasProcNFe(2017, 5, 22, 10, 15);
    ASSERT_TRUE(proc.GerarXML());
    EXPECT_TRUE(proc.Gerador.ArquivoFormatoXML.contains("<dhRecbto>2017-05-22T10:15:00-04:00</dhRecbto>"));
}

TEST_F(ProcNFe, MotivoComCaracteresEspeciaisNaoQuebraOXml)
{
    TProcNFe proc;
    protocoloPropriosProcNFe(proc);
    // The text holds each of the characters <, >, & and the double quote; written raw, the first
    // and the third would make the document malformed.
    proc.xMotivo = s("Autorizado <uso> & \"ok\"");
    ASSERT_TRUE(proc.GerarXML());
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    QString msg;
    EXPECT_TRUE(ssl.Validar(utf8ProcNFe(proc.Gerador.ArquivoFormatoXML), schemaProcNFe(), msg)) << msg.toStdString();
    EXPECT_TRUE(proc.Gerador.ArquivoFormatoXML.contains("<xMotivo>Autorizado &lt;uso&gt; &amp; &quot;ok&quot;</xMotivo>"));
}

TEST_F(ProcNFe, ModoTexto)
{
    QFile f(fixtureProcNFe());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString nfe = QString::fromLatin1(f.readAll());

    TProcNFe soNFe;
    soNFe.XML_NFe = nfe;
    // With the NFe text alone GerarXML still returns true although it writes nothing, so in this
    // mode a caller must look at the output and not just at the result.
    EXPECT_TRUE(soNFe.GerarXML());
    EXPECT_TRUE(soNFe.Gerador.ArquivoFormatoXML.isEmpty());

    TProcNFe proc;
    proc.Versao = s("4.00");
    proc.XML_NFe = nfe;
    proc.XML_prot = s("<protNFe versao=\"4.00\"><infProt/></protNFe>");
    ASSERT_TRUE(proc.GerarXML());
    const QByteArray xml = proc.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(xml.count("<?xml"), 1);
    // The protocol text is copied as given: the empty infProt stays empty and is not filled from
    // the object's fields.
    EXPECT_TRUE(xml.endsWith("</NFe><protNFe versao=\"4.00\"><infProt/></protNFe></nfeProc>"));
}

TEST_F(ProcNFe, RespostasDoRecitoEDaSituacao)
{
    QTemporaryDir dir;
    const QString recibo = dir.filePath(s("ret-rec.xml"));
    // The receipt lists two protocols, and the first belongs to another key and has no number.
    // Taking the first one found would therefore fail the checks below; the choice has to go by
    // the key.
    gravaProcNFe(recibo, "<retConsReciNFe><protNFe versao=\"4.00\"><infProt><chNFe>00000000000000000000000000000000000000000000"
                         "</chNFe><nProt></nProt></infProt></protNFe><protNFe versao=\"4.00\"><infProt><chNFe>" +
                             kChaveProcNFe.toLatin1() + "</chNFe><nProt>143240000000009</nProt></infProt></protNFe>"
                                                        "</retConsReciNFe>");
    TProcNFe porRecibo;
    porRecibo.PathNFe = fixtureProcNFe();
    porRecibo.PathRetConsReciNFe = recibo;
    porRecibo.Versao = s("4.00");
    ASSERT_TRUE(porRecibo.GerarXML()) << porRecibo.Gerador.ListaDeAlertas.join(s("; ")).toStdString();
    // The number was never set here, so it was copied back from the chosen protocol.
    EXPECT_EQ(porRecibo.nProt, s("143240000000009"));
    EXPECT_TRUE(porRecibo.XML_prot.contains(s("143240000000009")));
    // A run of twenty zeros occurs only in the other protocol's key, so finding it would mean that
    // both were copied.
    EXPECT_FALSE(porRecibo.XML_prot.contains(s("00000000000000000000")));

    // Cancelled: the protocol comes from the cancellation part.
    const QString situacao = dir.filePath(s("sit.xml"));
    // The reply holds two dates and two numbers, one pair in protNFe and one in retCancNFe, so the
    // result shows which part was read.
    gravaProcNFe(situacao, "<retConsSitNFe><tpAmb>1</tpAmb><verAplic>RS1</verAplic><cStat>101</cStat>"
                           "<xMotivo>Cancelamento homologado</xMotivo><chNFe>" + kChaveProcNFe.toLatin1() +
                               "</chNFe><protNFe><infProt><dhRecbto>2024-11-20T08:01:00-03:00</dhRecbto>"
                               "<nProt>143240000000001</nProt></infProt></protNFe><retCancNFe><infCanc>"
                               "<dhRecbto>2024-11-21T09:00:00-03:00</dhRecbto><nProt>143240000000077</nProt>"
                               "</infCanc></retCancNFe></retConsSitNFe>");
    TProcNFe porSituacao;
    porSituacao.PathNFe = fixtureProcNFe();
    porSituacao.PathRetConsSitNFe = situacao;
    porSituacao.Versao = s("4.00");
    ASSERT_TRUE(porSituacao.GerarXML());
    // The date of 21 November and the number ending in 77 come from retCancNFe, while environment,
    // application, key, status and reason come from the top of the reply. The reply has no digVal,
    // and the element is written empty.
    EXPECT_EQ(porSituacao.XML_prot,
              s("<protNFe versao=\"4.00\"><infProt Id=\"ID143240000000077\"><tpAmb>1</tpAmb><verAplic>RS1</verAplic><chNFe>") +
                  kChaveProcNFe + s("</chNFe><dhRecbto>2024-11-21T09:00:00-03:00</dhRecbto><nProt>143240000000077</nProt>"
                                    "<digVal></digVal><cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo>"
                                    "</infProt></protNFe>"));
}

TEST_F(ProcNFe, ArquivosQueFaltamViramAlertas)
{
    // Each row names the one file that is missing and a piece of the alert expected for it; the
    // last row stands for no reply file at all.
    const struct {
        const char* pathNFe;
        const char* recibo;
        const char* situacao;
        const char* alerta;
    } casos[] = {
        {"/nao/existe.xml", "", "", "XR04"},
        {"", "/nao/existe-rec.xml", "", "PROTOCOLO"},
        {"", "", "/nao/existe-sit.xml", "SITUAÇÃO"},
        {"", "", "", "RECIBO/SITUAÇÃO"},
    };
    for (const auto& c : casos) {
        TProcNFe proc;
        // An empty path in the row means the valid fixture, so that the missing reply is the only
        // problem.
        proc.PathNFe = *c.pathNFe ? s(c.pathNFe) : fixtureProcNFe();
        proc.PathRetConsReciNFe = s(c.recibo);
        proc.PathRetConsSitNFe = s(c.situacao);
        // The last row thus ends with the same input as the first, and the one list has to hold
        // both the XR04 alert and the one about the reply.
        if (!*c.pathNFe && !*c.recibo && !*c.situacao)
            proc.PathNFe = s("/nao/existe.xml");
        EXPECT_FALSE(proc.GerarXML()) << c.alerta;
        EXPECT_TRUE(proc.Gerador.ListaDeAlertas.join(s("|")).contains(s(c.alerta)))
            << c.alerta << ": " << proc.Gerador.ListaDeAlertas.join(s("|")).toStdString();
        // A failed call leaves no partial document that could be saved by mistake.
        EXPECT_TRUE(proc.Gerador.ArquivoFormatoXML.isEmpty()) << c.alerta;
    }
}

TEST_F(ProcNFe, NomesDoArquivo)
{
    TProcNFe proc;
    proc.chNFe = kChaveProcNFe;
    proc.nProt = s("143240000000001");
    proc.Versao = s("3.10");
    // The argument chooses the stem: true gives the key, false the protocol number with the
    // version. No file is read, so the three fields are enough.
    EXPECT_EQ(proc.ObterNomeArquivo(true), kChaveProcNFe + s("-procNFe.xml"));
    // The version is padded to two digits before the point, 3.10 becoming 03.10.
    EXPECT_EQ(proc.ObterNomeArquivo(false), s("143240000000001_v03.10-procNFe.xml"));
    proc.Versao = s("4.00");
    EXPECT_EQ(proc.ObterNomeArquivo(false), s("143240000000001_v04.00-procNFe.xml"));
}

} // namespace
