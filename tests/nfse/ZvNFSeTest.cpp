// The NFS-e engine component and its note list: note keys and RPS file names, the batch limits,
// signing RPS and batches with the test PKI's certificate (checked by xmllint against the
// family's schema and by xmlsec1), splitting texts into notes, saving, and the public link.
#include "NFSeWTeste.h"

#include "core/Codificacao.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeG.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/nfse/ZvNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "support/PkiFiscal.h"
#include "support/Processo.h"
#include "support/SenhasTeste.h"
#include "support/ServidorSmtp.h"
#include "dfe/componente/DFeBaseEmail.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zvnfs;
using namespace NFSeWTeste;

namespace {

// Ends in a slash, as the callers append a family's folder and file name to it directly.
const QString kSchemas = QStringLiteral(QUELLOX_SOURCE_DIR "/src/dfe/nfse/schemas/");

// Returns void because ASSERT needs it. A failure leaves this helper but not the caller, which
// goes on without the file. The file is closed, and so flushed, when f goes out of scope.
void gravaZvNFSe(const QString& arquivo, const QByteArray& bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, just like an empty file. A test that checks for the
// absence of some text should first make sure that the result is not empty.
QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The message of what the call raised; empty when it raised nothing.
template <typename F> QString erroDe(F&& f)
{
    // Catches the engine's own exception type alone; another type goes through to the test
    // framework and fails the test.
    try {
        f();
    } catch (const EZvDFeException& e) {
        return e.Mensagem();
    }
    return {};
}

// An engine for a city of the shipped list (or of the folder given), signing with the test PKI's
// certificate of the issuer, saving under its own temporary folder.
struct TMotor {
    // Declared before the engine, so the folder is removed after the engine is gone.
    QTemporaryDir dir;
    TZvNFSe zv;
    // City 0 leaves the engine without a provider, for tests that need none or that must set other
    // things first. An empty folder keeps the shipped city list.
    explicit TMotor(int cidade = 0, const QString& pastaCidades = QString())
    {
        zv.Configuracoes().Geral().SetSSLCryptLib(cryOpenSSL);
        zv.Configuracoes().Geral().SetSSLXmlSignLib(xsXmlSec);
        TDFeSSL& ssl = zv.SSL();
        // The certificate of the company whose CNPJ appears in the expected keys; the password
        // goes with it.
        ssl.SetDadosPFX(PkiFiscal().clienteEmpresaPfx);
        ssl.SetSenha(PkiFiscal().senha);
        zv.Configuracoes().Arquivos().SetPathSalvar(dir.path());
        // State CE is what gives the leading "23" of the long file names.
        zv.Configuracoes().WebServices().SetUF(QStringLiteral("CE"));
        // One folder serves for both settings because TCidades writes the city list and the
        // provider files side by side.
        if (!pastaCidades.isEmpty()) {
            zv.Configuracoes().Geral().PathIniCidades = pastaCidades;
            zv.Configuracoes().Geral().PathIniProvedor = pastaCidades;
        }
        // Last, because choosing the city looks up its provider in the folders set above.
        if (cidade)
            zv.Configuracoes().Geral().SetCodigoMunicipio(cidade);
    }
    TnfseProvedor provedor() { return zv.Configuracoes().Geral().Provedor(); }
    // Adds a note to the engine's list and returns a reference into it, so the note belongs to the
    // engine and must not be used after it.
    NotaFiscal& nota(const char* numero = "123", TVariante v = TVariante::Base)
    {
        NotaFiscal& n = zv.NotasFiscais().Add();
        PreencheNota(n.NFSe(), v);
        n.NFSe().IdentificacaoRps.Numero = QString::fromLatin1(numero);
        return n;
    }
};

// A city list of our own over copies of shipped provider files (and a few of the tests' own).
struct TCidades {
    // The folder disappears with this object, so it has to stay in scope while an engine may still
    // read from it.
    QTemporaryDir dir;
    QString pasta() const { return dir.path() + QLatin1Char('/'); }
    TCidades(const QByteArray& cidades, std::initializer_list<std::pair<const char*, QByteArray>> provedores)
    {
        // Each pair is a file name and its content. Storing a shipped file's content under another
        // name gives a provider settings that it does not ship with.
        gravaZvNFSe(pasta() + QStringLiteral("Cidades.ini"), cidades);
        for (const auto& [nome, conteudo] : provedores)
            gravaZvNFSe(pasta() + QLatin1String(nome), conteudo);
    }
};

// The bytes of a shipped provider file, as a base for the tests' variations; empty if it is not
// there.
QByteArray iniDistribuido(const char* nome) { return le(TGeralConfNFSe::PastaDadosNFSe() + QLatin1String(nome)); }

// The provider files of the signing tests: Betha as shipped, and Ginfes with the settings its
// schema takes (the tipos_v03 namespace on each RPS).
const QString& pastaFamilias()
{
    // Built on the first call and kept for the whole run, since the engines of several tests read
    // from this folder.
    static TCidades* c = [] {
        QString ginfes = QString::fromLatin1(iniDistribuido("GINFES.ini"));
        // Both replacements stop before the CR or LF, so the lines around them stay intact. An
        // empty Prefixo4 leaves the RPS elements unprefixed, in the default namespace.
        ginfes.replace(QRegularExpression(QStringLiteral("Prefixo4=[^\r\n]*")), QStringLiteral("Prefixo4="));
        ginfes.replace(QRegularExpression(QStringLiteral("DefTipos=[^\r\n]*")), QStringLiteral("DefTipos=tipos_v03.xsd"));
        // 9999010 is a code made up for the tests and mapped to Ginfes; 4204608 is mapped to
        // Betha.
        return new TCidades("[9999010]\r\nNome=Ginfes\r\nUF=CE\r\nProvedor=GINFES\r\n"
                            "[4204608]\r\nNome=Betha\r\nUF=SC\r\nProvedor=Betha\r\n",
                            {{"GINFES.ini", ginfes.toLatin1()}, {"Betha.ini", iniDistribuido("Betha.ini")}});
    }();
    static const QString pasta = c->pasta();
    return pasta;
}

// xmllint's complaints about a signed RPS inside its family's send frame.
QString schemaRps(TnfseProvedor p, const QByteArray& rps)
{
    TFamiliaSchemaNFSe familia;
    // The text returned is not empty, so a provider without a schema fails the callers, which
    // expect an empty answer, instead of passing unchecked.
    if (!FamiliaSchemaNFSe(p, familia))
        return QStringLiteral("sem schema");
    // XML allows a declaration only at the start of a document, so it has to go before the RPS is
    // put inside the frame.
    return XmllintRps(LoteValidacaoRps(p, ZvUtil::RemoveXmlDeclaration(rps)), kSchemas + familia.Pasta + QLatin1Char('/') + familia.Arquivo);
}

// ---------------------------------------------------------------- keys and file names

TEST(ZvNFSe, NoteKeysAndRpsFileNames)
{
    struct TCaso {
        const char* nome;
        const char* numeroNota;
        const char* numeroRps;
        const char* serie;
        bool nomeLongo;
        const char* chave;
    };
    // The long name is the 37-digit key: 23, then 2612 for December 2026, the CNPJ, 56 and fifteen
    // digits. "15B" is not a number and counts as 0, hence fifteen zeros. In the short name dots
    // and slashes are dropped: "../../etc/x" with series "A/.." gives "etcx" + "A".
    const TCaso casos[] = {
        {"RPS number and series", "", "15", "A", false, "15A"},
        {"the issued note's number comes first", "89", "15", "A", false, "89A"},
        {"a reply's number cannot climb out of the folder", "../../etc/x", "15", "A/..", false, "etcxA"},
        {"long name: state, year and month, CNPJ, model, number", "", "15", "A", true,
         "23261211222333000181" "56" "000000000000015"},
        {"long name of a number that is not one", "", "15B", "A", true,
         "23261211222333000181" "56" "000000000000000"},
    };
    for (const TCaso& c : casos) {
        // A new engine for each row, so the long-name setting of one row does not reach the next.
        TMotor m;
        m.zv.Configuracoes().Arquivos().NomeLongoNFSe = c.nomeLongo;
        NotaFiscal& n = m.nota(c.numeroRps);
        n.NFSe().Numero = QString::fromLatin1(c.numeroNota);
        n.NFSe().IdentificacaoRps.Serie = QString::fromLatin1(c.serie);
        EXPECT_EQ(m.zv.GerarChaveNFSe(&n.NFSe()).toStdString(), c.chave) << c.nome;
        // The file name is the key plus a suffix, so what keeps the key free of path characters
        // protects the file name too.
        EXPECT_EQ(n.NomeArquivoRps().toStdString(), std::string(c.chave) + "-rps.xml") << c.nome;
    }

    TMotor m;
    // With no number and no series the key would be empty; asking for the name raises an error
    // instead of giving "-rps.xml".
    NotaFiscal& n = m.nota("");
    n.NFSe().IdentificacaoRps.Serie.clear();
    EXPECT_EQ(erroDe([&] { n.NomeArquivoRps(); }), QStringLiteral("ID Inválido. Impossível Salvar XML"));
    EXPECT_EQ(erroDe([&] { m.zv.GerarChaveNFSe(nullptr); }),
              QStringLiteral("Não foi informado o objeto TNFSe para gerar a chave!"));
    // The full name: a given folder and name win over the computed ones.
    n.NFSe().IdentificacaoRps.Numero = QStringLiteral("15");
    n.NFSe().IdentificacaoRps.Serie = QStringLiteral("A");
    // The folder is trimmed and gets its missing slash: " /tmp/x " becomes "/tmp/x/".
    EXPECT_EQ(n.CaminhoArquivoRps(QString(), QStringLiteral(" /tmp/x ")), QStringLiteral("/tmp/x/15A-rps.xml"));
    EXPECT_EQ(n.CaminhoArquivoRps(QStringLiteral("outro.xml"), QStringLiteral("/tmp/x/")), QStringLiteral("/tmp/x/outro.xml"));
    // With neither folder nor name given, the path falls under the folder set by SetPathSalvar.
    EXPECT_TRUE(n.CaminhoArquivoRps().startsWith(m.dir.path())) << n.CaminhoArquivoRps().toStdString();
}

// ---------------------------------------------------------------- batch limits

TEST(ZvNFSe, BatchCountAndDataSizeLimits)
{
    // The limit is inclusive: 50 notes pass and the 51st raises. An empty list raises the text
    // that the caller passed in.
    TMotor m;
    const QString semNotas = QStringLiteral("ERRO: Nenhum RPS adicionado ao Lote");
    EXPECT_EQ(erroDe([&] { m.zv.VerificarQuantidadeNotas(50, semNotas); }), semNotas);
    for (int i = 0; i < 50; ++i)
        m.zv.NotasFiscais().Add();
    EXPECT_EQ(erroDe([&] { m.zv.VerificarQuantidadeNotas(50, semNotas); }), QString());
    m.zv.NotasFiscais().Add();
    QStringList log;
    // Captures the lines and leaves the bool alone, so the error is logged and still raised.
    m.zv.OnGerarLog = [&log](const QString& linha, bool&) { log << linha; };
    const QString esperado =
        QStringLiteral("ERRO: Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51");
    EXPECT_EQ(erroDe([&] { m.zv.VerificarQuantidadeNotas(50, semNotas); }), esperado);
    // The logger puts its own "ERRO: " before a message that already begins with it, so the line
    // carries it twice.
    EXPECT_EQ(log, QStringList{QStringLiteral("ERRO: ") + esperado});
    // A log handler that takes the error stops it.
    m.zv.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    EXPECT_EQ(erroDe([&] { m.zv.VerificarQuantidadeNotas(50, semNotas); }), QString());

    // The limit is 500 x 1024 = 512000 bytes, itself allowed. One byte more is refused, although
    // the message, in whole Kbytes, still says 500.
    EXPECT_EQ(ErroTamanhoDadosMsg(512000), QString());
    EXPECT_EQ(ErroTamanhoDadosMsg(512001),
              QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 500 Kbytes"));
    EXPECT_EQ(ErroTamanhoDadosMsg(1024 * 1024), QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. "
                                                               "Tamanho atual: 1024 Kbytes"));
}

// ---------------------------------------------------------------- signing the RPS

struct TCasoAssinatura {
    const char* nome;
    int cidade;
    const char* elemento;  // the signed element
    // Empty for Betha, whose InfRps is in no namespace in these tests.
    const char* nameSpace; // of the signed element, for xmlsec1
};

// Holds no state: each parameter builds its own engines inside the test body.
class ZvNFSeAssinatura : public ::testing::TestWithParam<TCasoAssinatura> {};

// Signed as the provider's settings say, the RPS passes its family's schema and xmlsec1; read
// back and written again by its layout writer, it is the same text and still does.
TEST_P(ZvNFSeAssinatura, SignedRpsPassesSchemaAndXmlsecAlsoWhenWrittenAgain)
{
    const TCasoAssinatura& c = GetParam();
    TMotor m(c.cidade, pastaFamilias());
    NotaFiscal& n = m.nota("123");
    // One call writes the XML, signs it, copies the signature's values into the note and saves the
    // file; the checks below follow these results in turn.
    m.zv.NotasFiscais().Assinar(true);
    const QByteArray assinado = n.XMLAssinado();
    ASSERT_TRUE(assinado.contains("<Signature")) << assinado.toStdString();
    // The unsigned text is kept beside the signed one and is not overwritten by it.
    EXPECT_EQ(n.XMLOriginal().contains("<Signature"), false);
    EXPECT_EQ(schemaRps(m.provedor(), assinado).toStdString(), "");
    EXPECT_EQ(XmlsecVerifica(assinado, QLatin1String(c.elemento), QLatin1String(c.nameSpace)).toStdString(), "");
    const TSignature& sig = n.NFSe().signature;
    EXPECT_FALSE(sig.URI.isEmpty());
    // The URI is stored without the "#" that the XML puts before it.
    EXPECT_TRUE(assinado.contains("URI=\"#" + sig.URI.toUtf8() + '"'));
    EXPECT_FALSE(sig.DigestValue.isEmpty());
    EXPECT_FALSE(sig.SignatureValue.isEmpty());
    EXPECT_FALSE(sig.X509Certificate.isEmpty());
    // Saved (the default) under its key.
    EXPECT_EQ(QFileInfo(n.NomeArqRps()).fileName(), QStringLiteral("123A1-rps.xml"));
    // The name joins number 123 and series A1, and the file holds exactly the signed bytes, as
    // this layout has nothing to mask.
    EXPECT_EQ(le(n.NomeArqRps()), assinado);

    // A second engine, so nothing remembered from the signing can help the reading.
    TMotor outro(c.cidade, pastaFamilias());
    ASSERT_TRUE(outro.zv.NotasFiscais().LoadFromString(assinado, true)) << outro.zv.NotasFiscais().MsgLeitura().toStdString();
    ASSERT_EQ(outro.zv.NotasFiscais().Count(), 1);
    const QByteArray reescrito = outro.zv.NotasFiscais()[0].XMLOriginal();
    // Here XMLOriginal does contain the signature: the writer puts it back from the values read.
    // The text has to match to the byte, because a change inside the signed element would break
    // its digest.
    EXPECT_EQ(reescrito.toStdString(), assinado.toStdString());
    EXPECT_EQ(schemaRps(m.provedor(), reescrito).toStdString(), "");
    EXPECT_EQ(XmlsecVerifica(reescrito, QLatin1String(c.elemento), QLatin1String(c.nameSpace)).toStdString(), "");
}

// The last argument turns each row's name into the test's suffix, so a failure names the family
// and not an index. Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Familias, ZvNFSeAssinatura,
    ::testing::Values(TCasoAssinatura{"ginfes", 9999010, "InfRps", "http://www.ginfes.com.br/tipos_v03.xsd"},
                      TCasoAssinatura{"betha", 4204608, "InfRps", ""}),
    [](const ::testing::TestParamInfo<TCasoAssinatura>& i) { return std::string(i.param.nome); });

TEST(ZvNFSe, UnsignedRpsIsSavedWithoutSignatureValues)
{
    TMotor m(4204608);
    NotaFiscal& n = m.nota("77");
    // A digest left from earlier must not survive an unsigned writing, or the note would claim a
    // signature that its XML does not have.
    n.NFSe().signature.DigestValue = QStringLiteral("velho");
    m.zv.NotasFiscais().Assinar(false);
    EXPECT_FALSE(n.XMLAssinado().contains("Signature"));
    EXPECT_EQ(n.XMLAssinado(), n.XMLOriginal());
    EXPECT_TRUE(n.NFSe().signature.DigestValue.isEmpty());
    EXPECT_EQ(le(n.NomeArqRps()), n.XMLOriginal());

    // Not saved when the settings say so.
    TMotor semGravar(4204608);
    semGravar.zv.Configuracoes().Arquivos().Salvar = false;
    NotaFiscal& s = semGravar.nota("78");
    // Signing still takes place; the setting concerns the file alone. The folder is searched with
    // its subfolders because files may be saved below it.
    semGravar.zv.NotasFiscais().Assinar(true);
    EXPECT_TRUE(s.NomeArqRps().isEmpty());
    QDirIterator it(semGravar.dir.path(), QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext());
}

// In production an RPS of another company than the certificate's is refused before it is signed;
// in homologation the test certificates of any company sign.
TEST(ZvNFSe, ProductionSigningChecksTheIssuerAgainstTheCertificate)
{
    for (const bool producao : {false, true}) {
        // A new engine starts in homologation, so the first round needs no setting.
        TMotor m(4204608);
        if (producao)
            m.zv.Configuracoes().WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao);
        NotaFiscal& n = m.nota("9");
        // A CNPJ other than the certificate's, the one difference that production refuses.
        n.NFSe().Prestador.Cnpj = QStringLiteral("11444777000161");
        const QString erro = erroDe([&] { m.zv.NotasFiscais().Assinar(true); });
        EXPECT_EQ(erro, producao ? QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital") : QString());
        // The check runs before the signing, so in production the signed text stays empty.
        EXPECT_EQ(n.XMLAssinado().isEmpty(), producao);
    }
}

// The layouts that carry the web password and the secret phrase in the RPS keep them in what is
// sent, never in the file saved.
TEST(ZvNFSe, SavedRpsHoldsNoPassword)
{
    // The provider's file is the shipped ABRASFv2 one stored under the name ISSDigital.ini, so the
    // test does not depend on a shipped city of that provider.
    TCidades cidades("[9999001]\r\nNome=Teste\r\nUF=CE\r\nProvedor=ISSDigital\r\n",
                     {{"ISSDigital.ini", iniDistribuido("ABRASFv2.ini")}});
    TMotor m(9999001, cidades.pasta());
    // The test rests on a layout that writes the password, so it stops here if the city led to
    // another provider.
    ASSERT_EQ(m.provedor(), TnfseProvedor::proISSDigital);
    NotaFiscal& n = m.nota("5");
    // The "&" is there because the XML carries it as "&amp;": the masking has to find the escaped
    // form, not the typed one.
    n.NFSe().Prestador.Senha = QStringLiteral("s3gr&do");
    n.NFSe().Prestador.FraseSecreta = QStringLiteral("frase secreta");
    m.zv.NotasFiscais().Assinar(true);
    EXPECT_TRUE(n.XMLAssinado().contains("<Senha>s3gr&amp;do</Senha>")) << n.XMLAssinado().toStdString();
    const QByteArray salvo = le(n.NomeArqRps());
    // A missing file reads as empty and would pass the "does not contain" checks below.
    ASSERT_FALSE(salvo.isEmpty());
    // "s3gr" comes before the "&", so it would be found whether the password was written escaped
    // or not.
    EXPECT_FALSE(salvo.contains("s3gr")) << salvo.toStdString();
    EXPECT_FALSE(salvo.contains("frase secreta"));
    // The mask is eight asterisks for a password of seven characters, so it does not give its
    // length away.
    EXPECT_TRUE(salvo.contains("<Senha>********</Senha>"));

    // Saving on request, under a chosen name, is a second way to disk and must mask as well.
    n.GravarXML(QStringLiteral("copia-rps.xml"), m.dir.path());
    EXPECT_FALSE(le(m.dir.filePath(QStringLiteral("copia-rps.xml"))).contains("s3gr"));
}

// ---------------------------------------------------------------- the batch

// Fifty signed RPS in a Ginfes batch: signed as a batch, it passes the schema and xmlsec1;
// a batch the schema refuses raises the batch's number with the validator's text.
TEST(ZvNFSe, SignedBatchOfFiftyPassesSchemaAndXmlsec)
{
    TMotor m(9999010, pastaFamilias());
    // Numbers 1001 to 1050. The temporary byte array lives until the end of the statement, long
    // enough for nota to copy the text.
    for (int i = 1; i <= 50; ++i)
        m.nota(QByteArray::number(1000 + i).constData());
    m.zv.Configuracoes().Arquivos().Salvar = false;
    // Signed in the namespaces the batch's root declares, so each RPS verifies inside it.
    const QString nameSpaces = QStringLiteral("xmlns:ns3=\"http://www.ginfes.com.br/servico_enviar_lote_rps_envio_v03.xsd\" "
                                              "xmlns=\"http://www.ginfes.com.br/tipos_v03.xsd\"");
    // An inclusive canonical form takes in the namespaces in scope at the signed element, so the
    // digest depends on the declarations around it; hence they are given at signing time.
    m.zv.NotasFiscais().Assinar(true, nameSpaces);
    QString notas;
    // The declarations are removed because the fifty texts are joined inside one root.
    for (int i = 0; i < 50; ++i)
        notas += QString::fromUtf8(ZvUtil::RemoveXmlDeclaration(m.zv.NotasFiscais()[i].XMLAssinado()));
    const TGeralConfNFSe& geral = m.zv.Configuracoes().Geral();
    TNFSeG g;
    g.Provedor = geral.Provedor();
    g.Prefixo3 = geral.ConfigGeral().Prefixo3;
    g.Prefixo4 = geral.ConfigGeral().Prefixo4;
    g.Identificador = geral.ConfigGeral().Identificador;
    g.NumeroLote = QStringLiteral("7");
    g.SetCNPJ(QStringLiteral("11222333000181"));
    g.IM = QStringLiteral("12345");
    // Has to agree with the number of RPS joined above, since the batch states its own count.
    g.QtdeNotas = 50;
    g.Notas = notas;
    // The root declares the very string used when signing; another set of declarations here would
    // invalidate the fifty signatures.
    const QString lote = QStringLiteral("<ns3:EnviarLoteRpsEnvio ") + nameSpaces + QLatin1Char('>') +
                         g.Gera_DadosMsgEnviarLote() + QStringLiteral("</ns3:EnviarLoteRpsEnvio>");
    TNotasFiscais& lista = m.zv.NotasFiscais();
    // Set on the list as well as on the generator: ValidarLote quotes it in its message.
    lista.NumeroLote = QStringLiteral("7");
    const QByteArray assinado = lista.AssinarLote(lote.toUtf8(), QStringLiteral("ns3:EnviarLoteRpsEnvio"),
                                                  QStringLiteral("ns3:LoteRps"), true);
    EXPECT_EQ(assinado, lista.XMLLoteAssinado());
    EXPECT_TRUE(lista.XMLLoteOriginal().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Fifty from the RPS and one for the batch.
    EXPECT_EQ(assinado.count("</Signature>"), 51);
    // Without the path xmlsec1 would take the first signature in the document, which belongs to an
    // RPS. The expression picks the Signature that is a direct child of the root.
    EXPECT_EQ(XmlsecVerifica(assinado, QStringLiteral("LoteRps"), QStringLiteral("http://www.ginfes.com.br/servico_enviar_lote_rps_envio_v03.xsd"),
                      QStringLiteral("/*/*[local-name()='Signature']"))
                  .toStdString(),
              "");
    // Each RPS's own signature inside it (xmlsec1 takes the first).
    EXPECT_EQ(XmlsecVerifica(assinado, QStringLiteral("InfRps"), QStringLiteral("http://www.ginfes.com.br/tipos_v03.xsd")).toStdString(), "");
    // Signed alone, an RPS does not verify inside this batch: its digest lacks the batch's ns3.
    {
        // Signs RPS 1001 again without the batch's namespaces and puts it in the place of the
        // first one.
        TMotor sozinho(9999010, pastaFamilias());
        sozinho.zv.Configuracoes().Arquivos().Salvar = false;
        NotaFiscal& s = sozinho.nota("1001");
        sozinho.zv.NotasFiscais().Assinar(true);
        QByteArray semContexto = assinado;
        const QByteArray primeiro = ZvUtil::RemoveXmlDeclaration(m.zv.NotasFiscais()[0].XMLAssinado());
        semContexto.replace(primeiro, ZvUtil::RemoveXmlDeclaration(s.XMLAssinado()));
        // Proves that the replacement found its text, so the failure expected below is about the
        // swapped RPS.
        ASSERT_NE(semContexto, assinado);
        EXPECT_NE(XmlsecVerifica(semContexto, QStringLiteral("InfRps"), QStringLiteral("http://www.ginfes.com.br/tipos_v03.xsd")), QString());
        // The same RPS verifies on its own, so the signature is good and the surroundings make the
        // difference.
        EXPECT_EQ(XmlsecVerifica(s.XMLAssinado(), QStringLiteral("InfRps"), QStringLiteral("http://www.ginfes.com.br/tipos_v03.xsd")), QString());
    }
    const QString schema = kSchemas + QStringLiteral("GINFES_V03/servico_enviar_lote_rps_envio_v03.xsd");
    EXPECT_EQ(XmllintRps(assinado, schema).toStdString(), "");
    // The engine's validator has to agree with xmllint on the same text and schema.
    EXPECT_EQ(erroDe([&] { lista.ValidarLote(assinado, schema); }), QString());

    QByteArray quebrado = assinado;
    // Opening and closing tags are both renamed, so the batch stays well formed and it is the
    // schema that refuses it.
    quebrado.replace("<Cnpj>", "<Cpnj>");
    quebrado.replace("</Cnpj>", "</Cpnj>");
    // The writers' alerts go with it: a note without its description.
    m.zv.NotasFiscais()[3].NFSe().Servico.Discriminacao.clear();
    // Writing the notes again is what collects the alerts. The broken batch is a separate copy and
    // does not change.
    m.zv.NotasFiscais().GerarNFSe();
    ASSERT_FALSE(lista.Alertas().isEmpty());
    const QString erro = erroDe([&] { lista.ValidarLote(quebrado, schema); });
    // The message is built from the heading with the batch number, the writers' alerts and then
    // the validator's text, with CRLF between them.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha na validação dos dados do lote: 7\r\n") + lista.Alertas() + QStringLiteral("\r\n")))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains(QLatin1String("Cpnj"))) << erro.toStdString(); // the validator's text
    EXPECT_EQ(lista.ErroValidacaoCompleto(), erro);
    // With the setting off, the short message is raised, without the validator's text.
    m.zv.Configuracoes().Geral().ExibirErroSchema = false;
    EXPECT_EQ(erroDe([&] { lista.ValidarLote(quebrado, schema); }), lista.ErroValidacao());
    EXPECT_FALSE(lista.ErroValidacao().contains(QLatin1String("Cpnj")));

    // Not signing hands the batch on under its declaration.
    const QByteArray semAssinar = lista.AssinarLote(lote.toUtf8(), QStringLiteral("ns3:EnviarLoteRpsEnvio"),
                                                    QStringLiteral("ns3:LoteRps"), false);
    EXPECT_EQ(semAssinar, lista.XMLLoteOriginal());
    // The RPS keep their own fifty signatures; the one of the batch is what is missing.
    EXPECT_EQ(semAssinar.count("</Signature>"), 50);
}

// ---------------------------------------------------------------- loading

TEST(ZvNFSe, LoadingSplitsRpsAndIssuedNotes)
{
    // ABRASF 2.00: each RPS holds an inner Rps; the cut falls after the outer one.
    TCidades cidades("[9999002]\r\nNome=Teste\r\nUF=CE\r\nProvedor=Fiorilli\r\n",
                     {{"Fiorilli.ini", iniDistribuido("Fiorilli.ini")}});
    TMotor v2(9999002, cidades.pasta());
    v2.nota("31");
    v2.nota("32");
    // Writes the XML without signing or saving, which is enough for a text to load.
    v2.zv.NotasFiscais().GerarNFSe();
    // Two roots one after the other are not one XML document, so the loader has to cut the text
    // before it can parse the pieces.
    const QByteArray dois = ZvUtil::RemoveXmlDeclaration(v2.zv.NotasFiscais()[0].XMLOriginal()) + "\r\n" +
                            ZvUtil::RemoveXmlDeclaration(v2.zv.NotasFiscais()[1].XMLOriginal());
    TMotor lido(9999002, cidades.pasta());
    ASSERT_TRUE(lido.zv.NotasFiscais().LoadFromString(dois)) << lido.zv.NotasFiscais().MsgLeitura().toStdString();
    ASSERT_EQ(lido.zv.NotasFiscais().Count(), 2);
    EXPECT_EQ(lido.zv.NotasFiscais()[0].NFSe().IdentificacaoRps.Numero, QStringLiteral("31"));
    EXPECT_EQ(lido.zv.NotasFiscais()[1].NFSe().IdentificacaoRps.Numero, QStringLiteral("32"));
    EXPECT_EQ(lido.zv.NotasFiscais()[1].NFSe().Servico.Discriminacao, QStringLiteral("Troca de oleo;Alinhamento e balanceamento"));

    // Issued notes: two CompNfse give two notes, which are never written again.
    TMotor m(4204608);
    // A reply as a provider wraps it: the two notes lie inside a response and a list, which the
    // loader has to look through.
    const QByteArray comp =
        "<ConsultarLoteRpsResposta><ListaNfse>"
        "<CompNfse><Nfse><InfNfse><Numero>89</Numero><CodigoVerificacao>AB12</CodigoVerificacao>"
        "<DataEmissao>2026-12-14T10:30:00</DataEmissao><Servico><Discriminacao>A &lt; B</Discriminacao></Servico>"
        "</InfNfse></Nfse></CompNfse>"
        "<CompNfse><Nfse><InfNfse><Numero>90</Numero><DataEmissao>2026-12-14T10:31:00</DataEmissao>"
        "</InfNfse></Nfse></CompNfse></ListaNfse></ConsultarLoteRpsResposta>";
    ASSERT_TRUE(m.zv.NotasFiscais().LoadFromString(comp, true)) << m.zv.NotasFiscais().MsgLeitura().toStdString();
    ASSERT_EQ(m.zv.NotasFiscais().Count(), 2);
    EXPECT_EQ(m.zv.NotasFiscais()[0].NFSe().Numero, QStringLiteral("89"));
    EXPECT_EQ(m.zv.NotasFiscais()[1].NFSe().Numero, QStringLiteral("90"));
    // Each note keeps its own piece, starting at CompNfse, and not the response around it.
    EXPECT_TRUE(m.zv.NotasFiscais()[0].XMLOriginal().contains("<CompNfse><Nfse>"));
    // An escaped "<" of a text stays a character of the text.
    EXPECT_EQ(m.zv.NotasFiscais()[0].NFSe().Servico.Discriminacao, QStringLiteral("A < B"));

    // A piece the reader cannot read: false with its message, and no note of that load stays.
    const QByteArray ruim =
        "<CompNfse><Nfse><InfNfse><Numero>91</Numero><DataEmissao>2026-12-14T10:31:00</DataEmissao></InfNfse></Nfse></CompNfse>"
        "<CompNfse><Nfse><InfNfse><Numero>92</Numero><DataEmissao>ontem</DataEmissao></InfNfse></Nfse></CompNfse>";
    EXPECT_FALSE(m.zv.NotasFiscais().LoadFromString(ruim));
    // Note 91 was readable but is dropped along with 92, whose date is not a date: a load counts
    // whole or not at all, and the two notes from before remain.
    EXPECT_EQ(m.zv.NotasFiscais().Count(), 2);
    EXPECT_FALSE(m.zv.NotasFiscais().MsgLeitura().isEmpty());

    // From a file: an RPS file is remembered as the note's RPS file, any other as its file.
    TMotor f(4204608);
    const QString rps = f.dir.filePath(QStringLiteral("15A-rps.xml"));
    // The content is an issued note under an RPS file name, so it is the "-rps.xml" ending, not
    // the content, that decides where the path is remembered.
    gravaZvNFSe(rps, m.zv.NotasFiscais()[0].XMLOriginal());
    ASSERT_TRUE(f.zv.NotasFiscais().LoadFromFile(rps));
    EXPECT_EQ(f.zv.NotasFiscais()[0].NomeArqRps(), rps);
    EXPECT_TRUE(f.zv.NotasFiscais()[0].NomeArq().isEmpty());
    // A page instead of notes adds nothing (the list still holds the note it had).
    EXPECT_TRUE(f.zv.NotasFiscais().LoadFromString("<html><body>Erro 500</body></html>"));
    EXPECT_EQ(f.zv.NotasFiscais().Count(), 1);
    TMotor vazio(4204608);
    EXPECT_FALSE(vazio.zv.NotasFiscais().LoadFromString("<html><body>Erro 500</body></html>"));
    EXPECT_EQ(vazio.zv.NotasFiscais().Count(), 0);
}

// An RPS of each layout the engine writes reloads through LoadFromString (ABRASF is written again
// to the same text; the São Paulo RPS reader keeps the date as the RPS date and reads no
// signature text, so only its fields are compared); GravarStream hands out the same text.
// A stored issued note of each layout reloads too.
TEST(ZvNFSe, EveryLayoutReloadsThroughLoadFromString)
{
    struct TCaso {
        const char* nome;
        int cidade;
        // Whether the city comes from the list written below rather than from the shipped one.
        bool pastaPropria;
        // Whether writing the loaded RPS again must give the same text.
        bool mesmoTexto;
    };
    const TCaso casos[] = {
        {"ABRASF 1 (Betha)", 4204608, false, true},
        {"ABRASF 1 (Ginfes)", 9999010, true, true},
        {"ABRASF 2 (Fiorilli)", 9999002, true, true},
        {"São Paulo", 3550308, false, false},
        {"EL", 3203205, false, false},
        {"Equiplano", 4127700, false, false},
    };
    // Just the two cities whose rows ask for their own folder; the others go through the shipped
    // list.
    TCidades cidades("[9999002]\r\nNome=Teste\r\nUF=CE\r\nProvedor=Fiorilli\r\n"
                     "[9999010]\r\nNome=Ginfes\r\nUF=CE\r\nProvedor=GINFES\r\n",
                     {{"Fiorilli.ini", iniDistribuido("Fiorilli.ini")}, {"GINFES.ini", iniDistribuido("GINFES.ini")}});
    for (const TCaso& c : casos) {
        const QString pasta = c.pastaPropria ? cidades.pasta() : QString();
        TMotor m(c.cidade, pasta);
        m.zv.Configuracoes().Arquivos().Salvar = false;
        NotaFiscal& n = m.nota("123");
        // Unsigned, so the comparison concerns the layout's fields and needs no signature values.
        m.zv.NotasFiscais().Assinar(false);
        const QByteArray xml = n.XMLOriginal();
        ASSERT_FALSE(xml.isEmpty()) << c.nome;

        // A separate engine with the same city, as the provider decides which reader is used.
        TMotor lido(c.cidade, pasta);
        ASSERT_TRUE(lido.zv.NotasFiscais().LoadFromString(xml, true))
            << c.nome << ": " << lido.zv.NotasFiscais().MsgLeitura().toStdString();
        ASSERT_EQ(lido.zv.NotasFiscais().Count(), 1) << c.nome;
        NotaFiscal& l = lido.zv.NotasFiscais()[0];
        EXPECT_EQ(l.NFSe().IdentificacaoRps.Numero, QStringLiteral("123")) << c.nome;
        EXPECT_EQ(l.NFSe().IdentificacaoRps.Serie, QStringLiteral("A1")) << c.nome;
        EXPECT_EQ(l.NFSe().Servico.Valores.ValorServicos.Bruto(), n.NFSe().Servico.Valores.ValorServicos.Bruto()) << c.nome;
        if (c.mesmoTexto)
            EXPECT_EQ(l.XMLOriginal().toStdString(), xml.toStdString()) << c.nome;

        QBuffer b;
        // The buffer is handed over unopened and with old content; GravarStream has to make it
        // usable and replace what it held, not add to it.
        b.setData("resto de outra nota");
        ASSERT_TRUE(l.GravarStream(b));
        EXPECT_EQ(b.data(), l.XMLOriginal()) << c.nome;
    }

    struct TCasoNota {
        const char* nome;
        int cidade;
        const char* xml;
    };
    // The same two facts, note 89 and RPS 123, under each layout's own tags. In the first row both
    // are called Numero, and the nested one belongs to the RPS, so a reader going by tag name
    // alone would mix them up.
    const TCasoNota notas[] = {
        {"ABRASF CompNfse with prefixes", 4204608,
         "<ns2:CompNfse xmlns:ns2=\"http://www.betha.com.br/e-nota-contribuinte-ws\"><ns2:Nfse><ns2:InfNfse>"
         "<ns2:Numero>89</ns2:Numero><ns2:DataEmissao>2026-12-14T10:30:00</ns2:DataEmissao>"
         "<ns2:IdentificacaoRps><ns2:Numero>123</ns2:Numero><ns2:Serie>A1</ns2:Serie><ns2:Tipo>1</ns2:Tipo>"
         "</ns2:IdentificacaoRps></ns2:InfNfse></ns2:Nfse></ns2:CompNfse>"},
        {"Equiplano nfse", 4127700,
         "<es:esConsultarNfsePorRpsResposta xmlns:es=\"http://www.equiplano.com.br/esnfs\"><nfse><nrNfse>89</nrNfse>"
         "<cdAutenticacao>AB12</cdAutenticacao><dtEmissaoNfs>2026-12-14T10:30:00</dtEmissaoNfs><nrRps>123</nrRps></nfse>"
         "</es:esConsultarNfsePorRpsResposta>"},
        {"EL nfeRpsNotaFiscal", 3203205,
         "<notasFiscais><nfeRpsNotaFiscal><numero>89</numero><idRps>000000000123A1</idRps><rpsNumero>123</rpsNumero>"
         "<situacao>A</situacao></nfeRpsNotaFiscal></notasFiscais>"},
        {"São Paulo NFe", 3550308,
         "<RetornoConsulta><NFe><ChaveNFe><InscricaoPrestador>12345</InscricaoPrestador><NumeroNFe>89</NumeroNFe>"
         "<CodigoVerificacao>AB12</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>2026-12-14T10:30:00</DataEmissaoNFe>"
         "<ChaveRPS><InscricaoPrestador>12345</InscricaoPrestador><SerieRPS>A1</SerieRPS><NumeroRPS>123</NumeroRPS>"
         "</ChaveRPS><StatusNFe>N</StatusNFe><ValorServicos>1500</ValorServicos></NFe></RetornoConsulta>"},
    };
    for (const TCasoNota& c : notas) {
        TMotor m(c.cidade);
        ASSERT_TRUE(m.zv.NotasFiscais().LoadFromString(c.xml)) << c.nome << ": " << m.zv.NotasFiscais().MsgLeitura().toStdString();
        ASSERT_EQ(m.zv.NotasFiscais().Count(), 1) << c.nome;
        EXPECT_EQ(m.zv.NotasFiscais()[0].NFSe().Numero, QStringLiteral("89")) << c.nome;
        EXPECT_EQ(m.zv.NotasFiscais()[0].NFSe().IdentificacaoRps.Numero, QStringLiteral("123")) << c.nome;
    }
}

// ---------------------------------------------------------------- link, status, printing

TEST(ZvNFSe, PublicLinkTakesOnlyWebAddressesAndEncodesValues)
{
    struct TCaso {
        const char* nome;
        const char* linkProducao;
        const char* codVerif;
        const char* esperado;
    };
    const TCaso casos[] = {
        {"values substituted", "https://%NomeURL_P%.exemplo.com.br/nota?n=%NumeroNFSe%&c=%CodVerif%&im=%InscMunic%",
         "AB12", "https://fortal.exemplo.com.br/nota?n=89&c=AB12&im=12345"},
        {"a reply value cannot add a query or a path", "https://exemplo.com.br/nota?c=%CodVerif%", "x&n=1/../y#z",
         "https://exemplo.com.br/nota?c=x%26n%3D1%2F..%2Fy%23z"},
        {"no link", "", "AB12", ""},
        {"another scheme", "javascript:alert('%CodVerif%')", "AB12", ""},
        {"a file", "file:///etc/%CodVerif%", "passwd", ""},
        {"a value that makes the host", "http://%CodVerif%/nota", "", ""},
    };
    for (const TCaso& c : casos) {
        QByteArray ini = iniDistribuido("GINFES.ini");
        // The section header is part of the text searched for, so a Producao key elsewhere in the
        // file is not touched.
        ini.replace("[LinkNFSe]\r\nProducao=", QByteArray("[LinkNFSe]\r\nProducao=") + c.linkProducao);
        // NomeURL_P belongs to the city, not to the provider; it fills the %NomeURL_P% of the
        // first row.
        TCidades cidades("[9999003]\r\nNome=Teste\r\nUF=CE\r\nProvedor=GINFES\r\nNomeURL_P=fortal\r\n",
                         {{"GINFES.ini", ini}});
        // Built without a city, so that the environment and the registration are set before
        // SetCodigoMunicipio loads the provider.
        TMotor m(0, cidades.pasta());
        m.zv.Configuracoes().WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao);
        m.zv.Configuracoes().Geral().Emitente.InscMun = QStringLiteral("12345");
        m.zv.Configuracoes().Geral().SetCodigoMunicipio(9999003);
        EXPECT_EQ(m.zv.LinkNFSe(89, QString::fromUtf8(c.codVerif)).toStdString(), c.esperado) << c.nome;
    }
}

TEST(ZvNFSe, StatusPrintComponentAndOperationTables)
{
    TMotor m;
    int avisos = 0;
    // Counts real changes: of the three calls below, the second repeats the status and gives no
    // notice, hence 2.
    m.zv.OnStatusChange = [&avisos](TZvDFe&) { ++avisos; };
    m.zv.SetStatus(TStatusZvNFSe::stNFSeRecepcao);
    m.zv.SetStatus(TStatusZvNFSe::stNFSeRecepcao);
    m.zv.SetStatus(TStatusZvNFSe::stNFSeIdle);
    EXPECT_EQ(avisos, 2);

    NotaFiscal& n = m.nota();
    EXPECT_EQ(erroDe([&] { n.Imprimir(); }), QStringLiteral("Componente DANFSE não associado."));
    EXPECT_EQ(erroDe([&] { m.zv.NotasFiscais().ImprimirPDF(); }), QStringLiteral("Componente DANFSE não associado."));
    {
        // The block gives the printer a shorter life than the engine, so that its destruction can
        // be checked afterwards.
        TZvNFSeDANFSeClass danfse;
        danfse.SetZvNFSe(&m.zv);
        EXPECT_EQ(m.zv.DANFSE(), &danfse);
        TZvNFSe outro;
        // The link is kept on both sides and is one to one: a printer taken by another engine
        // leaves the first with a null pointer. The next lines check the same from the printer's
        // side.
        outro.SetDANFSE(&danfse); // the first engine lets go
        EXPECT_EQ(m.zv.DANFSE(), nullptr);
        EXPECT_EQ(danfse.ZvNFSe(), &outro);
        danfse.SetZvNFSe(&m.zv);
        EXPECT_EQ(outro.DANFSE(), nullptr);
        try {
            // The base class has no printing of its own and raises an error with the method's
            // name; a printer that prints has to override it.
            n.Imprimir();
            ADD_FAILURE() << "the base printer prints nothing";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Imprimir");
        }
        danfse.SetPathPDF(QStringLiteral(" /tmp/pdf "));
        // A blank folder is ignored and the earlier one stays, trimmed and with its slash.
        danfse.SetPathPDF(QStringLiteral("  "));
        EXPECT_EQ(danfse.PathPDF(), QStringLiteral("/tmp/pdf/"));
    }
    EXPECT_EQ(m.zv.DANFSE(), nullptr); // a printer that goes unlinks itself

    EXPECT_TRUE(TZvNFSe::cStatConfirmada(150));
    EXPECT_FALSE(TZvNFSe::cStatConfirmada(110));
    EXPECT_TRUE(TZvNFSe::cStatProcessado(302));
    EXPECT_EQ(TZvNFSe::IdentificaSchema(QStringLiteral("<infCanc>")), TSchemaNFSe::schCancNFSe);
    EXPECT_EQ(m.zv.NomeServicoToNomeSchema(LayOutToServiceName(TLayOutNFSe::LayNfseCancelaNfse)), QStringLiteral("CancNFSe"));
    // An unknown service gives an empty name and raises nothing.
    EXPECT_EQ(m.zv.NomeServicoToNomeSchema(QStringLiteral("NaoExiste")), QString());
    EXPECT_EQ(m.zv.GetAbout(), QStringLiteral("ZvNFSe Ver: 2.0.0a"));

    // Each operation's address for the environment, from the city's provider file.
    TMotor f(2304400);
    double versao = 3.0;
    QString url;
    // The address is an output. The version is passed by reference too, but comes back as the 3.0
    // it had.
    f.zv.LerServicoDeParams(TLayOutNFSe::LayNfseCancelaNfse, versao, url);
    EXPECT_EQ(url, f.zv.Configuracoes().Geral().ConfigURL().HomCancelaNFSe);
    EXPECT_FALSE(url.isEmpty());
    EXPECT_EQ(versao, 3.0);
    // The environment is looked at on each call, so changing it needs no reload of the city.
    f.zv.Configuracoes().WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao);
    f.zv.LerServicoDeParams(TLayOutNFSe::LayNfseRecepcaoLote, versao, url);
    EXPECT_EQ(url, f.zv.Configuracoes().Geral().ConfigURL().ProRecepcaoLoteRPS);
    EXPECT_EQ(f.zv.LerVersaoDeParams(TLayOutNFSe::LayNfseRecepcaoLote), QStringLiteral("1.00")); // no section: the base
}

// A printer that makes the PDF file the mail attaches, and remembers the notes it printed.
class TDANFSeArquivo : public TZvNFSeDANFSeClass {
public:
    // Pointers to notes owned by the engine's list, kept to check which object was printed and not
    // to read it later.
    QList<const TNFSe*> pdfs;
    void ImprimirDANFSePDF(TNFSe* nfse) override
    {
        pdfs << nfse;
        // The name has to be the one under which the mail looks for the attachment: folder, key
        // and "-nfse.pdf". PathPDF supplies the slash between them.
        gravaZvNFSe(PathPDF() + ZvNFSe()->GerarChaveNFSe(nfse) + QStringLiteral("-nfse.pdf"), "%PDF-1.4 teste");
    }
};

TEST(ZvNFSe, NoteMailedWithItsXmlAndPdf)
{
    TMotor m(4204608);
    NotaFiscal& n = m.nota("15");
    n.NFSe().IdentificacaoRps.Serie = QStringLiteral("A");
    // Fills XMLOriginal, the text that goes as the attachment.
    n.GerarXML();
    // Without a mail component the call raises an error before anything is sent.
    EXPECT_EQ(erroDe([&] { n.EnviarEmail(QStringLiteral("cliente@cliente.test"), QStringLiteral("NFS-e")); }),
              QStringLiteral("Componente VAZuDevo não associado"));

    TServidorSmtp::Opcoes op;
    // The server asks for STARTTLS, so the client has to trust its certificate; ArquivoCA below
    // points to it.
    op.tls = TServidorSmtp::TTls::StartTls;
    TServidorSmtp srv(op);
    ASSERT_TRUE(srv.Ouvindo());
    TVAZuDevo mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Porta = srv.Porta();
    mail.Usuario = QStringLiteral("loja@oficina.test");
    mail.Senha = SenhasTeste::Senha("smtp");
    mail.De = QStringLiteral("loja@oficina.test");
    mail.ArquivoCA = TServidorSmtp::ArquivoCertificado();
    // The engine keeps a plain pointer. The component still belongs to the test and has to exist
    // while mail is sent.
    m.zv.MAIL = &mail;
    TDANFSeArquivo danfse;
    // The folder where the printer writes the PDF is the engine's own temporary one, so nothing
    // remains after the test.
    danfse.SetPathPDF(m.dir.path());
    danfse.SetZvNFSe(&m.zv);

    const QStringList corpo{QStringLiteral("<p>Segue a nota.</p>")};
    // The final true asks for the PDF, which makes the engine call the linked printer before it
    // builds the message.
    n.EnviarEmail(QStringLiteral("cliente@cliente.test"), QStringLiteral("NFS-e 15"), &corpo, true);
    const QList<TServidorSmtp::Mensagem> recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].para, (QList<QByteArray>{"cliente@cliente.test"}));
    EXPECT_TRUE(recebidas[0].dados.contains("filename=\"15A-nfse.xml\""));
    EXPECT_TRUE(recebidas[0].dados.contains("filename=\"15A-nfse.pdf\""));
    // Attachments travel in base64. Sixty bytes, a multiple of 3, encode to 80 characters without
    // padding, and the first 40 of them fit in one line of the message, so line breaks do not
    // disturb the search.
    EXPECT_TRUE(recebidas[0].dados.contains(n.XMLOriginal().left(60).toBase64().left(40))); // the XML itself
    // Printed once, and for this very note.
    EXPECT_EQ(danfse.pdfs, (QList<const TNFSe*>{&n.NFSe()}));
    // The status changed during the sending has to be back at idle when the call returns.
    EXPECT_EQ(m.zv.Status(), TStatusZvNFSe::stNFSeIdle);
}

} // namespace
