// One web-service operation from start to end against the loopback HTTPS server: URL from the
// services ini, envelope, client certificate, saved files, retry hook and expiry check.
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Gerador.h"
#include "dfe/componente/WebService.h"
#include "support/PkiFiscal.h"
#include "support/ServidorSoap.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The reply carries no XML declaration, so the saved-file checks can tell that the declaration was
// added at saving time. The name `retConsStatServ` is what TratarResposta looks for.
const QByteArray kRetorno =
    "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
    "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
    "<retConsStatServ versao=\"4.00\"><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo></retConsStatServ>"
    "</nfeResultMsg></soap:Body></soap:Envelope>";

// The smallest concrete component: the model name supplies the first part of the ini section, so
// "NFe" with state MG in the test environment selects `[NFe_MG_H]`.
class TComponenteTeste : public TZvDFe {
public:
    QString GetNomeModeloDFe() const override { return QStringLiteral("NFe"); }
    QString GetNameSpaceURI() const override { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }
};

// A service-status call, as the NF-e operations will be written.
class TStatusTeste : public TDFeWebService {
public:
    using TDFeWebService::TDFeWebService;
    // The classes derived inside the tests do not override this, so their "não implementado"
    // errors also name TStatusTeste.
    QString NomeClasse() const override { return QStringLiteral("TStatusTeste"); }
    // Appended to Servico to form the SOAP action. The value "*" is passed on alone and stands for
    // a request without a soapaction header.
    QString acao = QStringLiteral("/nfeStatusServicoNF");
    // Counts the calls to FinalizarServico, so a test can tell a call that was closed once from
    // one that failed before there was anything to close.
    int finalizados = 0;
    bool ocupado = false;
    QByteArray mensagem = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                          "<cUF>31</cUF><xServ>STATUS</xServ></consStatServ>";

protected:
    void DefinirURL() override
    {
        // State and environment pick the ini section, and the service name with the version picks
        // the key inside it: 4.00 reads `NfeStatusServico_4.00`. The lookup fills URL, and v is
        // then formatted into VersaoServico, which the envelope header repeats.
        const TWebServicesConf& ws = FPConfiguracoes->WebServices();
        double v = 4.00;
        FPDFeOwner->LerServicoDeParams(FPDFeOwner->GetNomeModeloDFe(), ws.UF(), ws.Ambiente(), "NfeStatusServico", v, URL);
        VersaoServico = VersaoComDuasCasas(v);
    }
    void DefinirServicoEAction() override
    {
        // Servico is also the namespace of the header and body elements in the envelope, so a
        // change here alters the posted bytes as well as the action.
        Servico = NameSpaceServico() + QStringLiteral("NFeStatusServico4");
        SoapAction = acao == QLatin1String("*") ? acao : Servico + acao;
    }
    void DefinirDadosMsg() override
    {
        // The two name parts decide the file names: "ped-sta" ends up in
        // `20170522103000-ped-sta.xml` for the message and `20170522103000-ped-sta-soap.xml` for
        // its envelope. An empty part means that side is not saved.
        DadosMsg = mensagem;
        ArqEnv = QStringLiteral("ped-sta");
        ArqResp = QStringLiteral("sta");
    }
    // Depends on VersaoServico, so DefinirURL has to run before the envelope is built.
    QString GerarVersaoDadosSoap() override { return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>"); }
    bool TratarResposta() override
    {
        // Cuts the inner reply element out of the SOAP envelope. An empty reply, or one without
        // the element, gives -1 here and the method returns false, which Executar hands to its
        // caller without raising an error.
        const qsizetype i = RetornoWS.indexOf("<retConsStatServ");
        const qsizetype f = RetornoWS.indexOf("</retConsStatServ>");
        if (i < 0 || f < 0)
            return false;
        // 18 is the length of the closing tag `</retConsStatServ>`, so the slice runs from the
        // opening bracket through the end of that tag.
        RetWS = RetornoWS.mid(i, f + 18 - i);
        // Fixed text, not read from cStat. It is what makes the log line come out as "Status:
        // 107".
        Msg = QStringLiteral("107");
        return true;
    }
    // Uses the Msg that TratarResposta sets, so the reply has to be read before this line is
    // logged.
    QString MontarMsgLog() override { return QStringLiteral("Status: ") + Msg; }
    // Gives only the context line. The details of the failure follow it after a line break, as the
    // retry test shows with the internal and HTTP codes.
    QString MontarMsgErro(const std::exception&) override { return QStringLiteral("WebService Consulta Status serviço:"); }
    // As the NF-e operations do: the component is marked busy once prepared, idle when closed.
    void PrepararServico() override
    {
        // The base goes first so that an exception during preparation leaves ocupado false. Such a
        // call does not reach FinalizarServico, and nothing would reset the flag.
        TDFeWebService::PrepararServico();
        ocupado = true;
    }
    void FinalizarServico() override
    {
        ++finalizados;
        ocupado = false;
    }
    // A fixed prefix in place of a changing one makes every saved file name predictable.
    QString PrefixoArquivo() override { return QStringLiteral("20170522103000"); }
};

class WebService : public ::testing::Test {
protected:
    // pki is declared before servidor because the server's initializer reads its certificates from
    // it; members are built in declaration order, whatever the order written here.
    WebService() : pki(PkiFiscal()), servidor({pki.servidorPem, pki.servidorChave, pki.caPem})
    {
        // One path answers with a good status reply and the other with HTTP 500. The ini lines
        // below tie the first to the test environment and the second to production.
        servidor.Responde("/ws/NfeStatusServico4.asmx", {200, kRetorno});
        servidor.Responde("/ws/falha.asmx", {500, "<soap:Fault/>"});
        TConfiguracoes& c = dfe.Configuracoes();
        c.Geral().SetSSLLib(libOpenSSL);
        c.WebServices().SetUF("MG");
        c.WebServices().Salvar = true;
        // The MG test section holds no address of its own: `Usar=` sends the lookup to the SVRS
        // section. The production section names its address directly, so switching the environment
        // is enough to reach the failing path.
        c.WebServices().SetParams({"[NFe_MG_H]", "Usar=NFe_SVRS_H", "[NFe_SVRS_H]",
                                   "NfeStatusServico_4.00=" + servidor.Endereco("/ws/NfeStatusServico4.asmx"),
                                   "[NFe_MG_P]", "NfeStatusServico_4.00=" + servidor.Endereco("/ws/falha.asmx")});
        c.Certificados().SetDadosPFX(pki.clientePfx);
        c.Certificados().SetSenha(pki.senha);
        c.Arquivos().SetPathSalvar(pasta.path());
        // The server's certificate comes from the test authority, so the client has to be told to
        // accept that authority for the HTTPS connection to succeed.
        dfe.SSL().ArquivoCertificadosConfiaveis = pki.caPem;
        // The second argument is left untouched, so no line counts as handled and errors reach the
        // caller as exceptions. Tests that want errors silenced install their own hook.
        dfe.OnGerarLog = [this](const QString& l, bool&) { log << l; };
    }
    QStringList salvos() const { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); }
    // A file that cannot be opened reads as empty, so a comparison with expected content fails
    // instead of stopping the test.
    QByteArray salvo(const QString& nome) const
    {
        QFile f(pasta.path() + "/" + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    const TPkiFiscal& pki;
    TServidorSoap servidor;
    QTemporaryDir pasta;
    TComponenteTeste dfe;
    QStringList log;
};

TEST_F(WebService, ACallPostsTheEnvelopeThroughTheRedirectedServiceAndSavesBothSides)
{
    TStatusTeste op(&dfe);
    ASSERT_TRUE(op.Executar());
    // Compared byte for byte, so attribute order, prefixes and the absence of line breaks all
    // matter. The 31 in the header is the numeric code of MG, the state set in the fixture.
    const QByteArray envelope =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Header>"
        "<nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><cUF>31</cUF><versaoDados>4.00</versaoDados></nfeCabecMsg>"
        "</soap12:Header><soap12:Body><nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
        "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>31</cUF><xServ>STATUS</xServ></consStatServ>"
        "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].corpo, envelope);
    // The action travels inside double quotes, which are part of the header value.
    EXPECT_EQ(pedidos[0].cabecalhos.value("soapaction"),
              "\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF\"");
    // Shows that the client certificate was really presented during the TLS handshake.
    EXPECT_EQ(pedidos[0].clienteCN, pki.clienteSubject);
    EXPECT_EQ(op.URL, servidor.Endereco("/ws/NfeStatusServico4.asmx"));
    EXPECT_TRUE(op.RetWS.startsWith("<retConsStatServ"));
    EXPECT_EQ(op.finalizados, 1);

    // QDir sorts by name and "-" comes before ".", so each `-soap.xml` file is listed ahead of its
    // plain partner.
    EXPECT_EQ(salvos(), QStringList({"20170522103000-ped-sta-soap.xml", "20170522103000-ped-sta.xml",
                                     "20170522103000-sta-soap.xml", "20170522103000-sta.xml"}));
    EXPECT_EQ(salvo("20170522103000-ped-sta-soap.xml"), envelope);
    // The reply arrived without a declaration and gets one when saved. The envelope above already
    // starts with one and must not get a second.
    EXPECT_EQ(salvo("20170522103000-sta-soap.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kRetorno);
    EXPECT_EQ(salvo("20170522103000-sta.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + op.RetWS);
    EXPECT_EQ(log.value(0), "Inicio TStatusTeste");
    EXPECT_EQ(log.value(1), "Status: 107");
    // The certificate's password reaches neither the log nor any file.
    for (const QString& l : std::as_const(log))
        EXPECT_FALSE(l.toUtf8().contains(pki.senha));
    for (const QString& n : salvos())
        EXPECT_FALSE(salvo(n).contains(pki.senha));
}

TEST_F(WebService, WithoutHeaderElementOrSoapActionTheEnvelopeAndRequestGoWithout)
{
    // Two settings control saving: the general one covers the plain message files and the
    // web-service one the `-soap` files. Both have to be off for the folder to stay empty.
    dfe.Configuracoes().Geral().Salvar = false;
    dfe.Configuracoes().WebServices().Salvar = false;
    TStatusTeste op(&dfe);
    // With no header element name the whole SOAP header is left out, not just its content, which
    // is why the check below searches for the bare word "Header".
    op.HeaderElement.clear();
    op.acao = QStringLiteral("*");
    ASSERT_TRUE(op.Executar());
    const auto p = servidor.Pedidos().value(0);
    EXPECT_FALSE(p.corpo.contains("Header"));
    EXPECT_FALSE(p.cabecalhos.contains("soapaction"));
    EXPECT_TRUE(salvos().isEmpty());
}

// Messages are UTF-8 from the start: they are sent and saved with their accents encoded once; a
// signed envelope goes exactly as signed, an unsigned one with the declaration in front.
TEST_F(WebService, MessagesGoAndAreSavedInUtf8OnceAndASignedEnvelopeAsSigned)
{
    const QByteArray declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const struct {
        const char* nome;
        QByteArray mensagem;
        bool assinada;
    } casos[] = {
        {"assinada",
         "<envEvento versao=\"1.00\"><evento><infEvento Id=\"ID1\">Correção</infEvento>"
         "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature></evento></envEvento>",
         true},
        {"sem assinatura", "<consCad versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ><xNome>Peças São João</xNome></infCons></consCad>",
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case must see only its own files. The folder itself goes too, so the file checks
        // below also need saving to create it again.
        QDir(pasta.path()).removeRecursively();
        // The server keeps the requests of all cases, so the count taken before the call is the
        // index of the request this case sends: 0 for the first case, 1 for the second.
        const qsizetype antes = servidor.Pedidos().size();
        TStatusTeste op(&dfe);
        op.mensagem = c.mensagem;
        ASSERT_TRUE(op.Executar());
        const QByteArray corpo = servidor.Pedidos().value(antes).corpo;
        EXPECT_EQ(corpo, op.EnvelopeSoap);
        EXPECT_EQ(corpo.startsWith(declaracao), !c.assinada) << corpo.toStdString();
        // Compares raw bytes, so accents encoded twice, or turned into entities, would fail here.
        EXPECT_TRUE(corpo.contains(c.mensagem));
        EXPECT_EQ(salvo("20170522103000-ped-sta.xml"), declaracao + c.mensagem);
        // A signed envelope is sent without a declaration but still gets one in its saved copy, so
        // that file differs from the sent bytes by exactly that prefix.
        EXPECT_EQ(salvo("20170522103000-ped-sta-soap.xml"), c.assinada ? declaracao + corpo : corpo);
    }
}

// A request message is written with the general settings' text options, and its date-times with
// the offset the web-service settings choose.
TEST_F(WebService, TheWriterTakesTheSettingsTextOptionsAndTheTimeZone)
{
    using namespace zvAuxiliar;
    TGeralConf& g = dfe.Configuracoes().Geral();
    g.SetFormatoAlerta("%TAG%: %MSG%");
    g.RetirarAcentos = false;
    g.IdentarXML = true;
    TTimeZoneConf& tz = dfe.Configuracoes().WebServices().TimeZoneConf();
    EXPECT_EQ(tz.ModoDeteccao(), TTimeZoneModoDeteccao::tzSistema);
    tz.setModoDeteccao(TTimeZoneModoDeteccao::tzManual);
    tz.setTimeZoneStr("-04:00");
    TStatusTeste op(&dfe);
    TGerador gerador;
    // Does two things: copies the text options into the writer and passes the time-zone settings
    // to the process-wide configuration that FusoHorarioDaUF consults.
    op.AplicarOpcoesGerador(gerador.Opcoes);
    EXPECT_EQ(gerador.Opcoes.FormatoAlerta, "%TAG%: %MSG%");
    EXPECT_FALSE(gerador.Opcoes.RetirarAcentos);
    // Not set by this test, so the value comes from the defaults.
    EXPECT_TRUE(gerador.Opcoes.RetirarEspacos);
    EXPECT_TRUE(gerador.Opcoes.IdentarXML);
    // São Paulo is at -03:00 on this date, so -04:00 can only come from the manual setting taking
    // precedence over the state.
    EXPECT_EQ(FusoHorarioDaUF("SP", QDateTime(QDate(2024, 1, 10), QTime(10, 0))), "-04:00");

    g.SetFormatoAlerta("sem marcas"); // read back as the default template
    // The time-zone configuration is shared by the whole process. Applying the options again with
    // the system mode puts it back, so tests that run later do not inherit -04:00.
    tz.setModoDeteccao(TTimeZoneModoDeteccao::tzSistema);
    op.AplicarOpcoesGerador(gerador.Opcoes);
    EXPECT_EQ(gerador.Opcoes.FormatoAlerta, TGeralConf::FormatoAlertaPadrao());
    EXPECT_EQ(TimeZoneConfGlobal().ModoDeteccao(), TTimeZoneModoDeteccao::tzSistema);
}

// An operation that signs its message: the facade's signature goes out as signed and verifies;
// a signing failure is reported with the operation's context and nothing is sent.
TEST_F(WebService, ASignedMessageIsSentAsSignedAndASigningFailureStopsTheCall)
{
    // Replaces only the message step. The server still answers with the status reply, so the
    // inherited reader takes it and Executar returns true.
    class TEventoTeste : public TStatusTeste {
    public:
        using TStatusTeste::TStatusTeste;

    protected:
        void DefinirDadosMsg() override
        {
            // Signs the infEvento element inside evento and leaves the result in DadosMsg. The
            // last argument is the context that comes before the cause when signing fails.
            AssinarDadosMsg("<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
                            "<infEvento Id=\"ID1101113517\"><tpAmb>2</tpAmb><xCorrecao>Correção</xCorrecao></infEvento>"
                            "</evento>",
                            "evento", "infEvento", QString::fromUtf8("Erro ao assinar o evento"));
            ArqEnv = QStringLiteral("ped-eve");
            ArqResp = QStringLiteral("eve");
        }
    };
    TEventoTeste op(&dfe);
    ASSERT_TRUE(op.Executar());
    ASSERT_TRUE(op.DadosMsg.contains("<SignatureValue>"));
    QString msg;
    EXPECT_TRUE(dfe.SSL().VerificarAssinatura(op.DadosMsg, msg, "infEvento")) << msg.toStdString();
    const QByteArray corpo = servidor.Pedidos().value(0).corpo;
    // A declaration in front would show here, since the envelope must be the very first thing in
    // the body.
    EXPECT_TRUE(corpo.startsWith("<soap12:Envelope ")) << corpo.left(60).toStdString();
    EXPECT_TRUE(corpo.contains(op.DadosMsg));
    EXPECT_EQ(salvo("20170522103000-ped-eve.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + op.DadosMsg);

    // Without certificate data the signing step fails while the message is being made, before any
    // connection. The request count at the end therefore stays at 1, from the first call.
    dfe.Configuracoes().Certificados().SetDadosPFX(QByteArray());
    TEventoTeste semCertificado(&dfe);
    try {
        semCertificado.Executar();
        ADD_FAILURE() << "no error";
    } catch (const EZvDFeException& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8("Erro ao assinar o evento\r\nCertificado não informado")))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(servidor.Pedidos().size(), 1);
}

TEST_F(WebService, TheRetryHookDecidesWhetherAFailedSendIsTriedAgain)
{
    // Selects `[NFe_MG_P]`, whose address is the failing path.
    dfe.Configuracoes().WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao); // the section that answers 500
    struct Caso {
        const char* nome;
        // Receives the number of the hook call, starting at 1, and sets the retry and handled
        // flags.
        std::function<void(int, bool&, bool&)> decide;
        int envios;
        bool erro;
    };
    // In the first case the hook asks for a retry at call 1 but not at call 2, so there are two
    // sends and the second failure is raised. Marking the error as handled ends the call after one
    // send with no exception, and leaving both flags alone raises it at once.
    const Caso casos[] = {
        {"retenta uma vez", [](int n, bool& retentar, bool&) { retentar = n == 1; }, 2, true},
        {"tratado", [](int, bool&, bool& tratado) { tratado = true; }, 1, false},
        {"nada", [](int, bool&, bool&) {}, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const qsizetype antes = servidor.Pedidos().size();
        int chamadas = 0;
        QList<int> codigos;
        // Installed again for each case because it captures that case's counter and code list by
        // reference.
        dfe.OnTransmitError = [&](int http, int interno, const QString& url, const QByteArray& dados, const QString&,
                                  bool& retentar, bool& tratado) {
            // Codes are stored in pairs, HTTP then internal, so positions 0 and 1 below belong to
            // the first failed send.
            codigos << http << interno;
            EXPECT_TRUE(url.endsWith("/ws/falha.asmx"));
            EXPECT_TRUE(dados.contains("<consStatServ"));
            c.decide(++chamadas, retentar, tratado);
        };
        TStatusTeste op(&dfe);
        // Starts as true so that the false expected in the handled case has to come from Executar
        // itself.
        bool resultado = true;
        QString erro;
        try {
            resultado = op.Executar();
        } catch (const EZvDFeException& e) {
            erro = e.Mensagem();
        }
        EXPECT_EQ(servidor.Pedidos().size() - antes, c.envios);
        EXPECT_EQ(codigos.value(0), 500);
        EXPECT_EQ(codigos.value(1), 0);
        // One close per call, even when the message was sent twice.
        EXPECT_EQ(op.finalizados, 1);
        if (c.erro) {
            EXPECT_EQ(erro, QString::fromUtf8("WebService Consulta Status serviço:\r\nErro Interno: 0\r\nErro HTTP: 500"));
        } else {
            // Handled: the call ends normally with no reply, which its reader does not take.
            EXPECT_TRUE(erro.isEmpty());
            EXPECT_TRUE(op.RetornoWS.isEmpty());
            EXPECT_FALSE(resultado);
        }
    }
}

TEST_F(WebService, AnExpiredCertificateStopsTheCallBeforeSending)
{
    TStatusTeste op(&dfe);
    const QDateTime venc = dfe.SSL().GetCertDataVenc();
    // Replaces the operation's clock with one day past the certificate's end date, so the expiry
    // check fails without needing an expired certificate.
    op.Agora = [venc] { return venc.addDays(1); };
    try {
        op.Executar();
        FAIL();
    } catch (const EZvDFeException& e) {
        EXPECT_TRUE(e.Mensagem().endsWith(QString::fromUtf8("Data de Validade do Certificado já expirou: ")
                                          + venc.toString("dd/MM/yyyy")))
            << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
    // Same operation object and same late clock: only the check is switched off, so the second
    // call shows that this setting alone was stopping it.
    dfe.Configuracoes().Certificados().VerificarValidade = false;
    EXPECT_TRUE(op.Executar()); // the server, which trusts it, still answers
    EXPECT_EQ(servidor.Pedidos().size(), 1);
}

TEST_F(WebService, MissingUrlServiceOrActionIsReportedBeforeAnythingIsBuilt)
{
    class TSemServico : public TStatusTeste {
    public:
        using TStatusTeste::TStatusTeste;

    protected:
        // Goes past TStatusTeste to the base version, which reports the missing step.
        void DefinirServicoEAction() override { TDFeWebService::DefinirServicoEAction(); }
    };
    TSemServico op(&dfe);
    try {
        op.Executar();
        FAIL();
    } catch (const EZvDFeException& e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("DefinirServicoEAction não implementado para: TStatusTeste"));
    }
    EXPECT_TRUE(salvos().isEmpty());
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
    // The error left the preparation, so the operation was never marked as begun and is not
    // closed.
    EXPECT_EQ(op.finalizados, 0);
}

// Only the sides with a name part are saved, whatever the settings say; a reply the reader does not
// take ends the call with false and no error.
TEST_F(WebService, OnlyNamedSidesAreSavedAndAnUntakenReplyIsFalseWithoutError)
{
    class TNomes : public TStatusTeste {
    public:
        using TStatusTeste::TStatusTeste;
        QString env, resp;

    protected:
        void DefinirDadosMsg() override
        {
            // Runs first because it also sets both name parts; the assignments after it have to
            // win.
            TStatusTeste::DefinirDadosMsg();
            ArqEnv = env;
            ArqResp = resp;
        }
    };
    const struct {
        const char* env;
        const char* resp;
        QStringList salvos;
    } casos[] = {
        {"", "sta", {"20170522103000-sta-soap.xml", "20170522103000-sta.xml"}},
        {"ped-sta", "", {"20170522103000-ped-sta-soap.xml", "20170522103000-ped-sta.xml"}},
        {"", "", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.env) + "/" + c.resp);
        QDir(pasta.path()).removeRecursively();
        TNomes op(&dfe);
        op.env = QString::fromLatin1(c.env);
        op.resp = QString::fromLatin1(c.resp);
        ASSERT_TRUE(op.Executar());
        EXPECT_EQ(salvos(), c.salvos);
    }

    // Replaces the reply registered in the fixture for the same path. The new one has an empty
    // body, so TratarResposta finds no element to take.
    servidor.Responde("/ws/NfeStatusServico4.asmx", {200, "<soap:Envelope><soap:Body/></soap:Envelope>"});
    TStatusTeste op(&dfe);
    bool resultado = true;
    EXPECT_NO_THROW(resultado = op.Executar());
    EXPECT_FALSE(resultado);
    EXPECT_EQ(op.finalizados, 1);
    for (const QString& l : std::as_const(log))
        EXPECT_FALSE(l.startsWith("ERRO: ")) << l.toStdString();
}

// Each step a descendant leaves to the base reports that it is missing, by the operation's class
// name; a step after the send reaches the caller behind the operation's own error text.
TEST_F(WebService, EveryStepLeftToTheBaseReportsItsName)
{
    // Names the one step that TIncompleto passes to the base version in each case; the other steps
    // work normally.
    enum Passo { Url, Dados, Versao, Resposta };
    class TIncompleto : public TStatusTeste {
    public:
        using TStatusTeste::TStatusTeste;
        Passo passo = Url;

    protected:
        void DefinirURL() override
        {
            if (passo == Url)
                TDFeWebService::DefinirURL();
            else
                TStatusTeste::DefinirURL();
        }
        void DefinirDadosMsg() override
        {
            // Builds the normal message first, so the base's report is the only thing that goes
            // wrong in this case.
            TStatusTeste::DefinirDadosMsg();
            if (passo == Dados)
                TDFeWebService::DefinirDadosMsg();
        }
        QString GerarVersaoDadosSoap() override
        {
            return passo == Versao ? TDFeWebService::GerarVersaoDadosSoap() : TStatusTeste::GerarVersaoDadosSoap();
        }
        bool TratarResposta() override
        {
            return passo == Resposta ? TDFeWebService::TratarResposta() : TStatusTeste::TratarResposta();
        }
    };
    // Shows how far each call gets. A missing URL fails in the preparation, so nothing is closed.
    // The message and version steps come after it, so the call is closed but nothing is sent. The
    // reply step fails after one request, and only there is the error text preceded by the
    // operation's own line.
    const struct {
        Passo passo;
        const char* erro;
        int pedidos, finalizados;
    } casos[] = {
        {Url, "DefinirURL não implementado para: TStatusTeste", 0, 0},
        {Dados, "DefinirDadosMsg não implementado para: TStatusTeste", 0, 1},
        {Versao, "GerarVersaoDadosSoap não implementado para: TStatusTeste", 0, 1},
        {Resposta, "WebService Consulta Status serviço:\r\nTratarResposta não implementado para: TStatusTeste", 1, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro);
        const qsizetype antes = servidor.Pedidos().size();
        TIncompleto op(&dfe);
        op.passo = c.passo;
        try {
            op.Executar();
            ADD_FAILURE() << "no error";
        } catch (const EZvDFeException& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.erro));
        }
        EXPECT_EQ(servidor.Pedidos().size() - antes, c.pedidos);
        EXPECT_EQ(op.finalizados, c.finalizados);
    }
}

// With Visualizar on, the log lines an operation asks to show go to a message box, unless the log
// hook took them; the opening line is never shown.
TEST_F(WebService, ShownLogLinesGoToAMessageBoxOnlyWhenAskedAndNotTaken)
{
    // The hook is given both "Inicio TStatusTeste" and "Status: 107", but only the second may
    // reach the box, and only with Visualizar on and the line not taken.
    const struct {
        bool visualizar, ganchoToma;
        QStringList mostradas;
    } casos[] = {
        {true, false, {"Status: 107"}},
        {false, false, {}},
        {true, true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.visualizar) + "/" + std::to_string(c.ganchoToma));
        TMensagensRoteiro msg;
        dfe.Mensagens = &msg;
        dfe.Configuracoes().WebServices().Visualizar = c.visualizar;
        const bool toma = c.ganchoToma;
        dfe.OnGerarLog = [&, toma](const QString& l, bool& tratado) {
            log << l;
            tratado = toma;
        };
        TStatusTeste op(&dfe);
        ASSERT_TRUE(op.Executar());
        QStringList mostradas;
        for (const auto& r : std::as_const(msg.ditas))
            mostradas << r.texto;
        EXPECT_EQ(mostradas, c.mostradas);
        // The component outlives msg, which ends with this iteration, so the pointer is cleared
        // first.
        dfe.Mensagens = nullptr;
    }
}

// A log hook that takes the errors silences them, but the call still stops with false: nothing
// half-made is saved or sent.
TEST_F(WebService, AnErrorTheLogHookTakesStillStopsTheCall)
{
    // Each flag breaks one step. The hook in this test marks the errors as handled, so the base's
    // report returns to the step instead of throwing and the code after it still runs.
    class TIncompleto : public TStatusTeste {
    public:
        using TStatusTeste::TStatusTeste;
        bool semServico = false, semUrl = false, semMensagem = false;

    protected:
        void DefinirURL() override
        {
            // Leaves the address empty instead of calling the base, so the error comes from the
            // later check of URL and reads "URL não definida".
            if (semUrl)
                URL.clear();
            else
                TStatusTeste::DefinirURL();
        }
        void DefinirServicoEAction() override
        {
            if (semServico)
                TDFeWebService::DefinirServicoEAction();
            else
                TStatusTeste::DefinirServicoEAction();
        }
        void DefinirDadosMsg() override
        {
            if (!semMensagem)
                return TStatusTeste::DefinirDadosMsg();
            // With the error taken, control comes back here with no message made. Setting the name
            // part gives the envelope a file name, so its saved copy can be checked at the end.
            TDFeWebService::DefinirDadosMsg();
            ArqEnv = QStringLiteral("ped-sta");
        }
    };
    const struct {
        const char* erro;
        // Rows fill these in this order, which differs from the order of the flags in TIncompleto;
        // they are copied across by name below.
        bool semUrl, semServico, semMensagem;
        int finalizados;
    } casos[] = {
        // The preparation went on past the handled error: the operation is still closed.
        {"ERRO: URL não definida para: TStatusTeste", true, false, false, 1},
        {"ERRO: DefinirServicoEAction não implementado para: TStatusTeste", false, true, false, 1},
        {"ERRO: DefinirDadosMsg não implementado para: TStatusTeste", false, false, true, 1},
    };
    dfe.OnGerarLog = [this](const QString& l, bool& tratado) {
        log << l;
        // Only error lines are taken; the opening and status lines stay unhandled.
        tratado = l.startsWith("ERRO: ");
    };
    dfe.Configuracoes().Geral().Salvar = false; // only the envelope would be saved before sending
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro);
        log.clear();
        TIncompleto op(&dfe);
        op.semUrl = c.semUrl;
        op.semServico = c.semServico;
        op.semMensagem = c.semMensagem;
        EXPECT_FALSE(op.Executar());
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.erro))) << log.join(" | ").toStdString();
        EXPECT_EQ(op.finalizados, c.finalizados);
        EXPECT_FALSE(op.ocupado); // never left busy
    }
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
    // The envelope of the message that could not be made was saved for the record, never sent.
    EXPECT_EQ(salvos(), QStringList({"20170522103000-ped-sta-soap.xml"}));
    // A complete call with the same hook goes through.
    TStatusTeste op(&dfe);
    // Uses the plain class with every step in place, so the earlier failures are shown to leave
    // the component usable. Its request is the only one the server receives in this test.
    EXPECT_TRUE(op.Executar());
    EXPECT_EQ(servidor.Pedidos().size(), 1);
}

} // namespace
