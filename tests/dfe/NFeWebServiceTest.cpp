// The common base of the NF-e operations and the service-status call against the loopback
// server: service, action and URL by layout and state, the header and TLS version of the layout
// configured at each call, the request against its schema, the reply read, the saved files, and
// the failures of the transport (HTTP 500, a stalled service, no or an unknown certificate, an
// untrusted server) that save no reply and leave the component idle.
#include "ServicoNFeTeste.h"
#include "MensagemNFeTeste.h"
#include "PkiTeste.h"

#include "dfe/core/Rotinas.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/nfe/NFeWebService.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "support/PkiFiscal.h"

#include <gtest/gtest.h>

using zvConversaoNFe::TStatusZvNFe;
using zvConversaoNFe::TpcnVersaoDF;

namespace {

QByteArray statusNFeWebServiceTest(int cStat, const QByteArray& dhRecbto = "2026-12-20T10:00:00-03:00", int tMed = 3)
{
    return TServicoNFeTeste::Envelope(
        "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>"
        + QByteArray::number(cStat)
        + "</cStat><xMotivo>Servi\xc3\xa7o em Opera\xc3\xa7\xc3\xa3o</xMotivo><cUF>35</cUF><dhRecbto>" + dhRecbto
        + "</dhRecbto><tMed>" + QByteArray::number(tMed) + "</tMed><xObs>sem obs</xObs></retConsStatServ>");
}

// The request message inside a posted envelope.
QByteArray dadosNFeWebServiceTest(const QByteArray& envelope) { return TServidorSoap::Elemento(envelope, "nfeDadosMsg"); }

} // namespace

class NFeWebService : public TServicoNFeTeste {};

TEST_F(NFeWebService, ServiceActionUrlAndHeaderFollowTheLayoutOfEachCall)
{
    const struct {
        const char* nome;
        TpcnVersaoDF versao;
        const char* uf;
        TpcnTipoEmissao emissao;
        const char* caminho;
        const char* servico;
        const char* acao;
        const char* schema;
        bool cabecalho;
    } casos[] = {
        {"4.00", TpcnVersaoDF::ve400, "SP", TpcnTipoEmissao::teNormal, "/sp/NFeStatusServico4.asmx", "NFeStatusServico4",
         "NFeStatusServico4/nfeStatusServicoNF", "consStatServ_v4.00.xsd", false},
        {"3.10 depois de 4.00", TpcnVersaoDF::ve310, "SP", TpcnTipoEmissao::teNormal, "/sp/NfeStatusServico2.asmx",
         "NfeStatusServico2", "NfeStatusServico2", "consStatServ_v3.10.xsd", true},
        {"4.00 outra vez", TpcnVersaoDF::ve400, "SP", TpcnTipoEmissao::teNormal, "/sp/NFeStatusServico4.asmx",
         "NFeStatusServico4", "NFeStatusServico4/nfeStatusServicoNF", "consStatServ_v4.00.xsd", false},
        {"Bahia 3.10", TpcnVersaoDF::ve310, "BA", TpcnTipoEmissao::teNormal, "/ba/NfeStatusServico.asmx",
         "NfeStatusServico", "NfeStatusServico/NfeStatusServicoNF", "consStatServ_v3.10.xsd", true},
        {"Bahia em SVC-AN", TpcnVersaoDF::ve310, "BA", TpcnTipoEmissao::teSVCAN, "/svc-an/NfeStatusServico2.asmx",
         "NfeStatusServico2", "NfeStatusServico2", "consStatServ_v3.10.xsd", true},
    };
    TNFeStatusServico& st = nfe->WebServices().StatusServico();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.Responde(c.caminho, {200, statusNFeWebServiceTest(107)});
        TConfiguracoesNFe& conf = nfe->Configuracoes();
        conf.Geral().SetVersaoDF(c.versao);
        conf.Geral().SetFormaEmissao(c.emissao);
        conf.WebServices().SetUF(c.uf);
        const qsizetype antes = servidor.Pedidos().size();
        ASSERT_TRUE(st.Executar()) << log.join(" | ").toStdString();
        const QList<TServidorSoap::Pedido> pedidos = servidor.Pedidos();
        ASSERT_EQ(pedidos.size(), antes + 1);
        const TServidorSoap::Pedido& p = pedidos.last();
        const QByteArray ns = "http://www.portalfiscal.inf.br/nfe/wsdl/";
        EXPECT_EQ(p.caminho, c.caminho);
        EXPECT_EQ(p.cabecalhos.value("soapaction"), "\"" + ns + c.acao + "\"");
        EXPECT_EQ(st.Servico, QString::fromLatin1(ns + c.servico));
        EXPECT_TRUE(p.corpo.contains("<nfeDadosMsg xmlns=\"" + ns + c.servico + "\">"));
        EXPECT_EQ(p.clienteCN.isEmpty(), false); // the certificate went on the connection
        EXPECT_EQ(p.corpo.contains("<soap12:Header>"), c.cabecalho);
        EXPECT_EQ(nfe->SSL().SSLType, c.versao == TpcnVersaoDF::ve400 ? LT_TLSv1_2 : LT_all);
        // The server offers TLS 1.3 as well: 4.00 keeps to 1.2, the others take the newest.
        EXPECT_EQ(p.versaoTls, c.versao == TpcnVersaoDF::ve400 ? "TLSv1.2" : "TLSv1.3");
        if (c.cabecalho) {
            const int cUF = nfe->Configuracoes().WebServices().UFCodigo();
            EXPECT_TRUE(p.corpo.contains("<nfeCabecMsg xmlns=\"" + ns + c.servico + "\"><cUF>" + QByteArray::number(cUF)
                                         + "</cUF><versaoDados>3.10</versaoDados></nfeCabecMsg>"));
        }
        QString erro;
        EXPECT_TRUE(ValidaMensagemNFe(dadosNFeWebServiceTest(p.corpo), c.schema, erro)) << erro.toStdString();
    }
}

TEST_F(NFeWebService, TheStatusReplyIsReadSavedAndAdjustsTheReceiptWait)
{
    servidor.Responde("/sp/NFeStatusServico4.asmx", {200, statusNFeWebServiceTest(107)});
    QList<TStatusZvNFe> estados;
    nfe->OnStatusChange = [&](TZvDFe&) { estados << nfe->Status(); };
    nfe->Configuracoes().WebServices().Salvar = true;
    nfe->Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
    TNFeStatusServico& st = nfe->WebServices().StatusServico();
    ASSERT_TRUE(st.Executar());
    EXPECT_EQ(st.cStat, 107);
    EXPECT_EQ(st.xMotivo, QString::fromUtf8("Serviço em Operação"));
    EXPECT_EQ(st.Msg, QString::fromUtf8("Serviço em Operação\r\nsem obs"));
    EXPECT_EQ(st.verAplic, QStringLiteral("SP_NFE_PL009_V4"));
    EXPECT_EQ(st.cUF, 35);
    EXPECT_EQ(st.TMed, 3);
    EXPECT_EQ(ZvUtil::DaysToDateTime(st.dhRecbto), QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    EXPECT_EQ(nfe->Configuracoes().WebServices().AguardarConsultaRet, 3000u);
    EXPECT_EQ(estados, QList<TStatusZvNFe>({TStatusZvNFe::stNFeStatusServico, TStatusZvNFe::stIdle}));
    EXPECT_TRUE(st.RetWS.startsWith("<retConsStatServ"));

    const QStringList salvos = Salvos();
    ASSERT_EQ(salvos.size(), 4) << salvos.join(' ').toStdString();
    for (const char* fim : {"\\d-ped-sta-soap\\.xml", "\\d-ped-sta\\.xml", "\\d-sta-soap\\.xml", "\\d-sta\\.xml"})
        EXPECT_EQ(salvos.filter(QRegularExpression(QString::fromLatin1(fim))).size(), 1) << fim;
    EXPECT_TRUE(Salvo(salvos.filter(QRegularExpression("\\d-sta\\.xml")).value(0)).contains("<cStat>107</cStat>"));

    // Another answer is no error: the call is false and the values tell the situation.
    servidor.Responde("/sp/NFeStatusServico4.asmx", {200, statusNFeWebServiceTest(108, "2026-12-20T10:00:00-03:00", 0)});
    EXPECT_FALSE(st.Executar());
    EXPECT_EQ(st.cStat, 108);
    EXPECT_EQ(nfe->Status(), TStatusZvNFe::stIdle);
}

TEST_F(NFeWebService, TheVirtualAuthorityOfRsIsShownAnHourEarlierOnlyWhenItsClockIsOff)
{
    TNFeStatusServico& st = nfe->WebServices().StatusServico();
    st.HostSVRS = QStringLiteral("127.0.0.1"); // the test's server stands for its host
    const QDateTime agora(QDate(2026, 12, 20), QTime(10, 0));
    st.Agora = [agora] { return agora; };
    const struct {
        int minutos;
        int corrigido;
    } casos[] = {{65, 5}, {50, 50}, {-65, -65}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.minutos);
        const QDateTime carimbo = agora.addSecs(c.minutos * 60);
        servidor.Responde("/sp/NFeStatusServico4.asmx",
                          {200, statusNFeWebServiceTest(107, carimbo.toString("yyyy-MM-ddTHH:mm:ss").toLatin1() + "-03:00")});
        ASSERT_TRUE(st.Executar());
        const qint64 diferenca = agora.secsTo(ZvUtil::DaysToDateTime(st.dhRecbto));
        // Only what lies more than 50 whole minutes ahead or behind is an hour off.
        const int esperado = c.minutos == -65 ? -125 : c.corrigido;
        EXPECT_EQ(diferenca, esperado * 60);
    }
}

TEST_F(NFeWebService, TransportFailuresAreReportedAndSaveNoReply)
{
    TServidorSoap estranho({PkiFiscal().servidorEstranhoPem, PkiFiscal().servidorEstranhoChave,
                            TPkiTeste::Instancia().Caminho(QStringLiteral("ca.pem"))});
    estranho.Responde("/sp/NFeStatusServico4.asmx", {200, statusNFeWebServiceTest(107)});
    const QString inativo = QString::fromUtf8("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n");
    const struct {
        const char* nome;
        std::function<void(TZvNFe&)> prepara;
        const char* erro; // after the operation's own text
        int pedidos;      // requests the server read
        int falhasTls;    // handshakes it refused
    } casos[] = {
        {"HTTP 500",
         [this](TZvNFe&) { servidor.Responde("/sp/NFeStatusServico4.asmx", {500, Envelope("<soap:Fault/>")}); },
         "Erro Interno: 0\r\nErro HTTP: 500", 1, 0},
        {"servidor parado",
         [this](TZvNFe& e) {
             TServidorSoap::Resposta r;
             r.segura = true;
             servidor.Responde("/sp/NFeStatusServico4.asmx", r);
             e.Configuracoes().WebServices().SetTimeOut(1000);
             e.Configuracoes().WebServices().SetTempoResposta(1000);
             e.SSL().TimeOut = 1000;
         },
         "Erro Interno: 28\r\nErro HTTP: 0", 1, 0},
        {"certificado que o servidor não conhece",
         [](TZvNFe& e) {
             e.Configuracoes().Certificados().SetArquivoPFX(TPkiTeste::Instancia().Caminho(QStringLiteral("estranho.pfx")));
         },
         "Erro Interno: ", 0, 1},
        {"servidor em que não se confia",
         [&estranho, this](TZvNFe& e) {
             QStringList params = e.Configuracoes().WebServices().Params();
             params.replaceInStrings(QStringLiteral(":%1/").arg(servidor.Porta()), QStringLiteral(":%1/").arg(estranho.Porta()));
             e.Configuracoes().WebServices().SetParams(params);
         },
         "Erro Interno: 60\r\nErro HTTP: 0", 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe = std::make_unique<TZvNFe>();
        Configura(*nfe);
        c.prepara(*nfe);
        const int falhasAntes = servidor.FalhasTls();
        const qsizetype pedidosAntes = servidor.Pedidos().size() + estranho.Pedidos().size();
        const QStringList salvosAntes = Salvos();
        TNFeStatusServico& st = nfe->WebServices().StatusServico();
        const QString erro = Erro([&] { st.Executar(); });
        EXPECT_TRUE(erro.startsWith(inativo + QString::fromUtf8(c.erro))) << erro.toStdString();
        EXPECT_NE(erro, inativo + QStringLiteral("Erro Interno: 0\r\nErro HTTP: 0"));
        EXPECT_EQ(servidor.Pedidos().size() + estranho.Pedidos().size() - pedidosAntes, c.pedidos);
        if (c.falhasTls > 0)
            EXPECT_GT(servidor.EsperaFalhasTls(falhasAntes), falhasAntes);
        EXPECT_TRUE(log.contains(QStringLiteral("ERRO: ") + erro));
        // Nothing came back, so nothing is kept as sent nor as an answer.
        EXPECT_EQ(Salvos(), salvosAntes);
        EXPECT_EQ(st.cStat, 0);
        EXPECT_EQ(nfe->Status(), TStatusZvNFe::stIdle);
    }
}

TEST_F(NFeWebService, WithoutACertificateNothingIsSent)
{
    servidor.Responde("/sp/NFeStatusServico4.asmx", {200, statusNFeWebServiceTest(107)});
    nfe->Configuracoes().Certificados().SetArquivoPFX(QString());
    const QString erro = Erro([&] { nfe->WebServices().StatusServico().Executar(); });
    EXPECT_TRUE(erro.startsWith(QString::fromUtf8("WebService Consulta Status serviço:"))) << erro.toStdString();
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
    EXPECT_EQ(servidor.FalhasTls(), 0);
    EXPECT_EQ(nfe->Status(), TStatusZvNFe::stIdle);
}
