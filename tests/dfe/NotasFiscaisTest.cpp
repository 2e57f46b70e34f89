// The engine's document list: a new entry's defaults, generate, sign, validate and verify an NF-e
// and an NFC-e (also with the independent xmlsec1), failures of each check, loading from files and
// texts, saving, mailing to a loopback SMTP server and handing documents to the DANFE printer.
#include "NFeExemplo.h"
#include "PkiTeste.h"

#include "dfe/core/Estados.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "dfe/nfe/ZvNFeDANFEClass.h"
#include "core/Utf8.h"
#include "support/SenhasTeste.h"
#include "support/XmlFerramentas.h"
#include "support/ServidorSmtp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zvConversaoNFe::TpcnModeloDF;

namespace {

QString erroNotasFiscaisTeste(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EZvDFeException& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(sem erro)");
}

QByteArray leNotasFiscaisTeste(const QString& arq)
{
    QFile f(arq);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A printer that only notes what it was asked to print.
class TDANFEAnotador : public TZvNFeDANFEClass {
public:
    void ImprimirDANFE(const TNFe* NFE) override { impressos << NFE; }
    void ImprimirDANFEPDF(const TNFe* NFE, const QString& sArquivo) override
    {
        pdfs << NFE;
        arquivos << sArquivo;
        if (NFE) {
            // What a real printer leaves in PathPDF.
            QFile f(GetPathPDF() + ZvUtil::OnlyDigits(NFE->infNFe.ID) + QStringLiteral("-nfe.pdf"));
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4 teste");
        }
    }
    QList<const TNFe*> impressos, pdfs;
    QStringList arquivos;
};

// An engine with the test A1 certificate, the authority's schemas and files in a folder of its own.
class NotasFiscais : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fuso.Assign(zvAuxiliar::TimeZoneConfGlobal());
        configura(m_nfe);
    }
    void TearDown() override { zvAuxiliar::TimeZoneConfGlobal().Assign(m_fuso); }

    void configura(TZvNFe& zv)
    {
        TConfiguracoesNFe& c = zv.Configuracoes();
        c.Geral().SetSSLLib(libOpenSSL);
        c.Certificados().SetArquivoPFX(TPkiTeste::Instancia().Caminho(QStringLiteral("a1.pfx")));
        c.Certificados().SetSenha(TPkiTeste::kSenha);
        c.Arquivos().SetPathSchemas(PastaSchemasNFe());
        c.Arquivos().SetPathSalvar(m_dir.path());
        // The offsets of the documents are the state's, whatever this machine's zone.
        c.WebServices().TimeZoneConf().setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzManual);
        c.WebServices().TimeZoneConf().setTimeZoneStr(QStringLiteral("-03:00"));
        c.Geral().SetIdCSC(QStringLiteral("1"));
        c.Geral().SetCSC(QStringLiteral("CSC-DE-TESTE-0123"));
    }

    NotaFiscal& nota(int modelo = 55)
    {
        m_nfe.Configuracoes().Geral().SetModeloDF(modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
        NotaFiscal& n = m_nfe.NotasFiscais().Add();
        n.NFe() = NFeExemplo(1, modelo);
        return n;
    }

    QTemporaryDir m_dir;
    zvAuxiliar::TTimeZoneConf m_fuso;
    TZvNFe m_nfe;
};

TEST_F(NotasFiscais, ANewEntryTakesTheSettingsAndTheFixedDefaults)
{
    TConfiguracoesNFe& c = m_nfe.Configuracoes();
    c.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    c.Geral().SetFormaEmissao(TpcnTipoEmissao::teOffLine);
    c.WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao);
    TDANFEAnotador danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiNFCe;
    m_nfe.DANFE = &danfe;

    const TNFe& n = m_nfe.NotasFiscais().Add().NFe();
    EXPECT_EQ(n.Ide.modelo, 65);
    EXPECT_DOUBLE_EQ(n.infNFe.Versao, 4.0);
    EXPECT_EQ(n.Ide.tpAmb, TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(n.Ide.tpEmis, TpcnTipoEmissao::teOffLine);
    EXPECT_EQ(n.Ide.tpImp, TpcnTipoImpressao::tiNFCe);
    EXPECT_EQ(n.Ide.tpNF, TpcnTipoNFe::tnSaida);
    EXPECT_EQ(n.Ide.indPag, TpcnIndicadorPagamento::ipVista);
    EXPECT_EQ(n.Ide.verProc, "ZvNFe");
    EXPECT_EQ(n.Emit.EnderEmit.nro, "SEM NUMERO");
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Dest.EnderDest.xPais, "BRASIL");

    m_nfe.NotasFiscais().Insert(0).NFe().Ide.nNF = 7;
    EXPECT_EQ(m_nfe.NotasFiscais().Count(), 2);
    EXPECT_EQ(m_nfe.NotasFiscais().GetItem(0).NFe().Ide.nNF, 7);
    EXPECT_TRUE(erroNotasFiscaisTeste([&] { m_nfe.NotasFiscais().GetItem(2); }).contains(s("fora dos limites")));
    m_nfe.DANFE = nullptr;
}

// The NFC-e's QR code in version 2, online and offline, against the authority's patterns of both
// schema packages (the current one too), and tied to the document: its key, its day of issue, its
// total and the very digest of its signature.
TEST_F(NotasFiscais, GeneratedSignedValidatedAndVerifiedHereAndByXmlsec)
{
    const QString sSchemaAtual = PastaSchemasNFe() + QStringLiteral("-pl010/nfe_v4.00.xsd");
    ASSERT_TRUE(QFileInfo::exists(sSchemaAtual)) << sSchemaAtual.toStdString();
    const struct {
        int modelo;
        bool offline;
    } casos[] = {{55, false}, {65, false}, {65, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        SCOPED_TRACE(c.offline ? "offline" : "normal");
        m_nfe.NotasFiscais().Clear();
        NotaFiscal& n = nota(c.modelo);
        if (c.offline) {
            n.NFe().Ide.tpEmis = TpcnTipoEmissao::teOffLine;
            n.NFe().Ide.dhCont = n.NFe().Ide.dEmi;
            n.NFe().Ide.xJust = QStringLiteral("Sem conexao para emissao normal");
        }
        n.GerarXML();
        EXPECT_TRUE(n.Alertas().isEmpty()) << n.Alertas().toStdString();
        EXPECT_TRUE(n.XMLAssinado().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        const QByteArray xml = n.XMLAssinado();
        EXPECT_EQ(n.XMLOriginal(), xml);
        EXPECT_EQ(n.NFe().signature.URI, n.NumID());
        EXPECT_FALSE(n.NFe().signature.DigestValue.isEmpty());

        const qsizetype fimInf = xml.indexOf("</infNFe>");
        const qsizetype supl = xml.indexOf("<infNFeSupl>");
        const qsizetype assinatura = xml.indexOf("<Signature");
        ASSERT_GT(fimInf, 0);
        if (c.modelo == 65) {
            // The QR code between infNFe and the signature, which still covers infNFe.
            EXPECT_GT(supl, fimInf);
            EXPECT_GT(assinatura, supl);
            const QString sChave = ZvUtil::OnlyDigits(n.NumID());
            ASSERT_EQ(sChave.mid(34, 1), c.offline ? QStringLiteral("9") : QStringLiteral("1"));
            const QString sXml = QString::fromUtf8(xml);
            QString sEsperado = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/qrcode?p=")
                                + sChave + QStringLiteral("|2|1|");
            if (c.offline)
                sEsperado += zvAuxiliar::TextoEntre(sXml, QStringLiteral("<dhEmi>"), QStringLiteral("</dhEmi>")).mid(8, 2) + '|'
                             + zvAuxiliar::TextoEntre(sXml, QStringLiteral("<vNF>"), QStringLiteral("</vNF>")) + '|'
                             + QString::fromLatin1(n.NFe().signature.DigestValue.toLatin1().toHex().toUpper()) + '|';
            sEsperado += QStringLiteral("1|");
            const QString sQR = n.NFe().infNFeSupl.qrCode;
            EXPECT_TRUE(sQR.startsWith(sEsperado)) << sQR.toStdString() << "\n" << sEsperado.toStdString();
            EXPECT_EQ(sQR.size(), sEsperado.size() + 40) << sQR.toStdString();
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{40}$")).match(sQR.mid(sEsperado.size())).hasMatch())
                << sQR.toStdString();
            EXPECT_EQ(n.NFe().infNFeSupl.urlChave, QStringLiteral("https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica"));
        } else {
            EXPECT_EQ(supl, -1);
        }
        // The authority's current package too, by a tool of its own.
        EXPECT_EQ(XmllintDiz(xml, sSchemaAtual), QString());
        EXPECT_TRUE(n.Validar()) << n.ErroValidacaoCompleto().toStdString();
        EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao().toStdString();
        QByteArray saida;
        EXPECT_TRUE(TPkiTeste::Instancia().XmlSecVerifica(xml, QStringLiteral("infNFe"), &saida)) << saida.toStdString();

        // Signing saved it under its default name in the folder of NF-e files.
        EXPECT_EQ(QFileInfo(n.NomeArq()).fileName(), n.NumID() + "-nfe.xml");
        EXPECT_EQ(leNotasFiscaisTeste(n.NomeArq()), xml);

        // Read back, the document is the same and still holds.
        TZvNFe outro;
        outro.Configuracoes().Geral().SetSSLLib(libOpenSSL);
        outro.Configuracoes().Arquivos().SetPathSchemas(PastaSchemasNFe());
        ASSERT_TRUE(outro.NotasFiscais().LoadFromString(xml));
        NotaFiscal& lida = outro.NotasFiscais().GetItem(0);
        EXPECT_EQ(lida.NFe().infNFeSupl.qrCode, n.NFe().infNFeSupl.qrCode);
        EXPECT_EQ(lida.NFe().infNFeSupl.urlChave, n.NFe().infNFeSupl.urlChave);
        EXPECT_TRUE(lida.Validar()) << lida.ErroValidacaoCompleto().toStdString();
        EXPECT_TRUE(lida.VerificarAssinatura()) << lida.ErroValidacao().toStdString();
    }
}

// What the engine keeps between documents (the signer and its parser, the certificate's key, the
// parsed schema, the tree of the text last signed) changes no byte of what it signs, and never
// lets a document pass its schema: one the schema refuses is still refused after valid ones were
// validated, and a text that differs from the one just signed is judged on its own bytes.
TEST_F(NotasFiscais, KeptObjectsSignTheSameBytesAndNeverPassABadDocument)
{
    const TNFe modelo = NFeExemplo(3, 55);
    const auto assina = [&modelo](TZvNFe& zv) {
        zv.NotasFiscais().Clear();
        NotaFiscal& n = zv.NotasFiscais().Add();
        n.NFe().Assign(modelo);
        zv.NotasFiscais().Assinar();
        return n.XMLAssinado();
    };
    const QByteArray primeira = assina(m_nfe);
    EXPECT_TRUE(m_nfe.NotasFiscais().GetItem(0).Validar()) << m_nfe.NotasFiscais().GetItem(0).ErroValidacaoCompleto().toStdString();
    const QByteArray segunda = assina(m_nfe);
    ASSERT_FALSE(primeira.isEmpty());
    EXPECT_EQ(segunda, primeira);
    EXPECT_TRUE(m_nfe.NotasFiscais().GetItem(0).Validar());

    // A fresh engine (its own signer; the certificate loaded anew) signs the very same bytes.
    TZvNFe outro;
    configura(outro);
    EXPECT_EQ(assina(outro), primeira);

    // Texts that differ from the one just signed (its tree kept) by a value the schema refuses,
    // in each part the schema checks: an element's text, an attribute, the signature's own.
    const QString schema = m_nfe.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.00);
    const struct {
        const char* de;
        const char* para;
    } ruins[] = {{"<mod>55</mod>", "<mod>99</mod>"},
                 {"<det nItem=\"2\">", "<det nItem=\"0\">"},
                 {"<DigestValue>", "<DigestValue>A"},
                 {"</ide>", "<desconhecido/></ide>"}};
    for (const auto& r : ruins) {
        SCOPED_TRACE(r.para);
        const QByteArray assinado = assina(m_nfe);
        QByteArray ruim = assinado;
        ruim.replace(r.de, r.para);
        ASSERT_NE(ruim, assinado);
        QString msg;
        EXPECT_FALSE(m_nfe.SSL().Validar(ruim, schema, msg));
        EXPECT_FALSE(msg.isEmpty());
        EXPECT_TRUE(m_nfe.SSL().Validar(assinado, schema, msg)) << msg.toStdString();
        EXPECT_FALSE(m_nfe.SSL().Validar(ruim, schema, msg));
    }

    // A document whose own text the schema refuses, signed after valid ones, still fails.
    m_nfe.NotasFiscais().Clear();
    NotaFiscal& semNome = m_nfe.NotasFiscais().Add();
    semNome.NFe().Assign(modelo);
    semNome.NFe().Emit.xNome.clear();
    m_nfe.NotasFiscais().Assinar();
    EXPECT_FALSE(semNome.Validar());
    EXPECT_EQ(assina(m_nfe), primeira);
    EXPECT_TRUE(m_nfe.NotasFiscais().GetItem(0).Validar());
}

// The validation made while the document is signed (the signature computed beside it, a
// stand-in in SignatureValue) answers as the signed text read anew answers, and only while the
// schema is the one it ran against.
TEST_F(NotasFiscais, TheValidationMadeWhileSigningAnswersAsTheSignedTextReadAnew)
{
    // A schema folder of its own, so that one of its files can change.
    QTemporaryDir schemas;
    for (const QFileInfo& f : QDir(PastaSchemasNFe()).entryInfoList({QStringLiteral("*.xsd")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(f.filePath(), schemas.filePath(f.fileName())));
    m_nfe.Configuracoes().Arquivos().SetPathSchemas(schemas.path());
    const QString schema = m_nfe.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.00);
    const TNFe modelo = NFeExemplo(3, 55);
    const auto assina = [&](bool semNome) {
        m_nfe.NotasFiscais().Clear();
        NotaFiscal& n = m_nfe.NotasFiscais().Add();
        n.NFe().Assign(modelo);
        if (semNome)
            n.NFe().Emit.xNome.clear();
        m_nfe.NotasFiscais().Assinar();
        return n.XMLAssinado();
    };
    for (const bool semNome : {false, true}) {
        SCOPED_TRACE(semNome ? "without the issuer's name" : "valid");
        const QByteArray assinado = assina(semNome);
        ASSERT_TRUE(assinado.contains("<SignatureValue>") && !assinado.contains("<SignatureValue>AAAA"));
        QString duranteAssinatura, lidoDeNovo;
        const bool primeiro = m_nfe.SSL().Validar(assinado, schema, duranteAssinatura);
        const bool segundo = m_nfe.SSL().Validar(assinado, schema, lidoDeNovo); // its tree is gone: read anew
        EXPECT_EQ(primeiro, !semNome) << duranteAssinatura.toStdString();
        EXPECT_EQ(segundo, primeiro);
        EXPECT_EQ(lidoDeNovo, duranteAssinatura);
        EXPECT_EQ(duranteAssinatura.isEmpty(), !semNome);
    }

    // The schema changed after the signing: the answer is the new schema's (here, none can be read).
    const QByteArray assinado = assina(false);
    {
        QFile leiaute(schemas.filePath(QStringLiteral("leiauteNFe_v4.00.xsd")));
        ASSERT_TRUE(leiaute.open(QIODevice::WriteOnly | QIODevice::Truncate));
        leiaute.write("<xs:schema");
    }
    QString msg;
    EXPECT_FALSE(m_nfe.SSL().Validar(assinado, schema, msg));
    EXPECT_FALSE(msg.isEmpty());
}

TEST_F(NotasFiscais, BusinessRulesOfTheDocumentAreCollected)
{
    NotaFiscal& n = nota();
    n.NFe().Ide.dEmi = ZvUtil::DateTimeToDays(QDateTime(QDate(2001, 1, 1), QTime(8, 0))); // long past
    n.GerarXML();
    EXPECT_FALSE(n.ValidarRegrasdeNegocios());
    EXPECT_TRUE(n.ErroRegrasdeNegocios().startsWith(s("Erro(s) nas Regras de negócios da nota: 1234")))
        << n.ErroRegrasdeNegocios().toStdString();
    QString erros;
    EXPECT_FALSE(m_nfe.NotasFiscais().ValidarRegrasdeNegocios(erros));
    EXPECT_EQ(erros, n.ErroRegrasdeNegocios() + "\r\n");
}

TEST_F(NotasFiscais, NoNFCeIsSignedWithoutTheTaxpayersSecurityCode)
{
    m_nfe.Configuracoes().Geral().SetCSC(QString());
    NotaFiscal& n = nota(65);
    EXPECT_TRUE(erroNotasFiscaisTeste([&] { n.Assinar(); }).contains("(CSC)"));
    EXPECT_FALSE(zvAuxiliar::XMLTemAssinatura(QString::fromLatin1(n.XMLOriginal())));
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(NotasFiscais, AFailedCheckFillsItsMessagesAndReturnsFalse)
{
    NotaFiscal& n = nota();
    n.NFe().Emit.xNome.clear(); // required by the schema and by the writer
    n.Assinar();
    ASSERT_FALSE(n.Alertas().isEmpty());

    EXPECT_FALSE(n.Validar());
    const QString curta = s("Falha na validação dos dados da nota: 1234\r\n") + n.Alertas();
    EXPECT_EQ(n.ErroValidacao(), curta);
    EXPECT_TRUE(n.ErroValidacaoCompleto().startsWith(curta + "\r\n"));
    EXPECT_GT(n.ErroValidacaoCompleto().size(), curta.size() + 2);
    // The list raises with the first failure, the validator's text only when asked.
    EXPECT_EQ(erroNotasFiscaisTeste([&] { m_nfe.NotasFiscais().Validar(); }), n.ErroValidacaoCompleto());
    m_nfe.Configuracoes().Geral().ExibirErroSchema = false;
    EXPECT_EQ(erroNotasFiscaisTeste([&] { m_nfe.NotasFiscais().Validar(); }), curta);

    // One byte changed inside infNFe and the signature no longer holds.
    QByteArray alterado = n.XMLAssinado();
    alterado.replace("<nNF>1234</nNF>", "<nNF>1235</nNF>");
    n.SetXMLAssinado(alterado);
    EXPECT_FALSE(n.VerificarAssinatura());
    EXPECT_TRUE(n.ErroValidacao().startsWith(s("Falha na validação da assinatura da nota: 1234\r\n")));
    QString erros;
    EXPECT_FALSE(m_nfe.NotasFiscais().VerificarAssinatura(erros));
    EXPECT_EQ(erros, n.ErroValidacao() + "\r\n");
}

TEST_F(NotasFiscais, ChecksOfAnEmptyList)
{
    QString erros = QStringLiteral("x");
    EXPECT_FALSE(m_nfe.NotasFiscais().VerificarAssinatura(erros));
    EXPECT_EQ(erros, "Nenhuma NFe carregada");
    EXPECT_TRUE(m_nfe.NotasFiscais().ValidarRegrasdeNegocios(erros));
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_FALSE(m_nfe.NotasFiscais().GravarTXT(m_dir.filePath("NFe.TXT")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("NFe.TXT")));
}

TEST_F(NotasFiscais, LoadedFromFilesAndTexts)
{
    // Two signed documents, each also as an authorised file.
    QByteArray nfes[2], procs[2];
    for (int i = 0; i < 2; ++i) {
        NotaFiscal& n = nota();
        n.NFe().Ide.nNF = 500 + i;
        n.Assinar();
        nfes[i] = ZvUtil::RemoveXmlDeclaration(n.XMLAssinado());
        n.NFe().procNFe.nProt = QStringLiteral("13524000000000%1").arg(i);
        n.NFe().procNFe.chNFe = n.NumID();
        n.NFe().procNFe.cStat = 100;
        n.NFe().procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        n.NFe().procNFe.digVal = n.NFe().signature.DigestValue;
        procs[i] = ZvUtil::RemoveXmlDeclaration(n.GerarXML());
    }
    m_nfe.NotasFiscais().Clear();

    const QString arquivo = m_dir.filePath("dois-proc.xml");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + procs[0] + "\r\n" + procs[1]);
    }
    TNotasFiscais& lista = m_nfe.NotasFiscais();
    ASSERT_TRUE(lista.LoadFromFile(arquivo));
    ASSERT_EQ(lista.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        NotaFiscal& n = lista.GetItem(i);
        EXPECT_EQ(n.NFe().Ide.nNF, 500 + i);
        EXPECT_EQ(n.NFe().procNFe.cStat, 100);
        EXPECT_TRUE(n.Confirmada());
        EXPECT_EQ(n.NomeArq(), arquivo);
        EXPECT_TRUE(n.XMLOriginal().endsWith("</nfeProc>"));
        // Only the NFe part meets the schema; the signature is intact.
        EXPECT_TRUE(n.Validar()) << n.ErroValidacaoCompleto().toStdString();
        EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao().toStdString();
    }

    // Plain documents back to back, and a text with no document, which adds nothing.
    lista.Clear();
    EXPECT_FALSE(lista.LoadFromString("<nada/>"));
    ASSERT_TRUE(lista.LoadFromString(nfes[0] + nfes[1]));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.GetItem(1).NFe().Ide.nNF, 501);
    EXPECT_EQ(lista.GetItem(0).NFe().procNFe.cStat, 0);
    EXPECT_TRUE(lista.GetItem(0).XMLOriginal().endsWith("</NFe>"));
    EXPECT_TRUE(lista.LoadFromString("<nada/>")); // the list already holds documents

    // A broken document: the reader's own message, and no half-read entry kept.
    QByteArray quebrado = nfes[0];
    quebrado.replace("versao=\"4.00\"", "");
    const QString erro = erroNotasFiscaisTeste([&] { lista.LoadFromString(quebrado); });
    EXPECT_NE(erro, "(sem erro)");
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_TRUE(erroNotasFiscaisTeste([&] { lista.LoadFromFile(m_dir.filePath("nao-existe.xml")); })
                    .startsWith(s("Arquivo não encontrado")));
}

TEST_F(NotasFiscais, SavedUnderItsDefaultNameOrTheOneGiven)
{
    TArquivosConfNFe& arq = m_nfe.Configuracoes().Arquivos();
    arq.Salvar = false;
    arq.SetSepararPorMes(true);
    arq.EmissaoPathNFe = true;
    NotaFiscal& n = nota();
    ASSERT_TRUE(n.GravarXML());
    // The month of issue (the example is of November 2024).
    EXPECT_EQ(n.NomeArq(), m_dir.path() + "/202411/" + n.NumID() + "-nfe.xml");
    EXPECT_EQ(leNotasFiscaisTeste(n.NomeArq()), n.XMLOriginal());
    EXPECT_TRUE(n.XMLOriginal().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe"));

    // A new number renames the file to the new key, in the same folder.
    const QString antigo = n.NomeArq();
    n.NFe().Ide.nNF = 4321;
    n.GerarXML();
    EXPECT_NE(n.NomeArq(), antigo);
    EXPECT_EQ(QFileInfo(n.NomeArq()).path(), QFileInfo(antigo).path());
    EXPECT_EQ(QFileInfo(n.NomeArq()).fileName(), n.NumID() + "-nfe.xml");

    // A name with its folder ignores the folder given; a bare one goes to the folder given.
    const QString proprio = m_dir.filePath("outra/minha.xml");
    ASSERT_TRUE(n.GravarXML(proprio, m_dir.filePath("ignorada")));
    EXPECT_EQ(n.NomeArq(), proprio);
    EXPECT_TRUE(QFile::exists(proprio));
    ASSERT_TRUE(n.GravarXML(QStringLiteral("b.xml"), m_dir.filePath("aqui")));
    EXPECT_EQ(n.NomeArq(), m_dir.filePath("aqui/b.xml"));

    QBuffer buffer;
    ASSERT_TRUE(n.GravarStream(buffer));
    EXPECT_EQ(buffer.data(), n.XMLOriginal());

    NotaFiscal& semId = m_nfe.NotasFiscais().Add();
    EXPECT_EQ(erroNotasFiscaisTeste([&] { semId.CalcularNomeArquivo(); }), s("ID Inválido. Impossível Salvar XML"));
}

TEST_F(NotasFiscais, TxtFilesAreNoXml)
{
    m_nfe.Configuracoes().Arquivos().Salvar = false;
    nota();
    NotaFiscal& segunda = nota();
    segunda.NFe().Ide.nNF = 1235;
    const QString lista = m_dir.filePath("lote.txt");
    ASSERT_TRUE(m_nfe.NotasFiscais().GravarTXT(lista));
    const QByteArray texto = leNotasFiscaisTeste(lista);
    EXPECT_TRUE(texto.startsWith("NOTA FISCAL|2\r\n")) << texto.left(40).toStdString();
    EXPECT_FALSE(texto.contains("\r\n\r\n"));

    ASSERT_TRUE(segunda.GravarTXT(QStringLiteral("a.xml"), m_dir.path()));
    EXPECT_EQ(segunda.NomeArq(), m_dir.filePath("a.xml"));
    ASSERT_TRUE(QFile::exists(m_dir.filePath("a.txt")));
    EXPECT_FALSE(leNotasFiscaisTeste(m_dir.filePath("a.txt")).contains("<?xml"));
}

TEST_F(NotasFiscais, MailedWithTheXmlAndTheDanfePdf)
{
    NotaFiscal& n = nota();
    n.Assinar();
    EXPECT_EQ(erroNotasFiscaisTeste([&] { n.EnviarEmail(QStringLiteral("cliente@cliente.test"), QStringLiteral("NF-e")); }),
              s("Componente VAZuDevo não associado"));

    TServidorSmtp::Opcoes op;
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
    m_nfe.MAIL = &mail;
    TDANFEAnotador danfe;
    danfe.SetPathPDF(m_dir.path());
    m_nfe.DANFE = &danfe;

    const QStringList corpo{QStringLiteral("<p>Segue a nota.</p>")};
    n.EnviarEmail(QStringLiteral("cliente@cliente.test"), QStringLiteral("NF-e 1234"), &corpo, true);
    const QList<TServidorSmtp::Mensagem> recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].para, (QList<QByteArray>{"cliente@cliente.test"}));
    const QByteArray& dados = recebidas[0].dados;
    EXPECT_TRUE(dados.contains("filename=\"" + n.NumID().toLatin1() + "-nfe.xml\""));
    EXPECT_TRUE(dados.contains("filename=\"" + n.NumID().toLatin1() + "-nfe.pdf\""));
    EXPECT_EQ(danfe.pdfs, (QList<const TNFe*>{&n.NFe()}));
    EXPECT_EQ(m_nfe.Status(), TStatusZvNFe::stIdle);
    m_nfe.DANFE = nullptr;
}

TEST_F(NotasFiscais, PrintingGoesToTheLinkedDanfe)
{
    NotaFiscal& n = nota();
    const QString semDanfe = s("Componente DANFE não associado.");
    EXPECT_EQ(erroNotasFiscaisTeste([&] { n.Imprimir(); }), semDanfe);
    EXPECT_EQ(erroNotasFiscaisTeste([&] { m_nfe.NotasFiscais().ImprimirPDF(); }), semDanfe);

    TDANFEAnotador danfe;
    m_nfe.DANFE = &danfe;
    n.Imprimir();
    n.ImprimirPDF();
    m_nfe.NotasFiscais().Imprimir();
    m_nfe.NotasFiscais().ImprimirPDF(QStringLiteral("/tmp/lote.pdf"));
    EXPECT_EQ(danfe.impressos, (QList<const TNFe*>{&n.NFe(), nullptr}));
    EXPECT_EQ(danfe.pdfs, (QList<const TNFe*>{&n.NFe(), nullptr}));
    EXPECT_EQ(danfe.arquivos.last(), "/tmp/lote.pdf");
    m_nfe.DANFE = nullptr;
}

} // namespace
