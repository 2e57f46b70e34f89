#include "dfe/nfe/NFeWebService.h"

#include "dfe/componente/DFeBase.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/nfe/ConsStatServ.h"
#include "dfe/nfe/ZvNFe.h"
#include "core/Utf8.h"

#include <cmath>

using zvConversaoNFe::TLayOut;
using zvConversaoNFe::TStatusZvNFe;
using zvConversaoNFe::TpcnModeloDF;
using zvConversaoNFe::TpcnVersaoDF;

TNFeWebService::TNFeWebService(TZvNFe& owner, TLayOut layout)
    : TDFeWebService(&owner), FPLayout(layout), FPConfiguracoesNFe(&owner.Configuracoes()), m_zvNFe(owner)
{
    TNFeWebService::Clear();
}

void TNFeWebService::Clear()
{
    TDFeWebService::Clear();
    FPStatus = TStatusZvNFe::stIdle;
    // The header is chosen again on every call (PrepararServico): a service that sends none
    // empties it in its own Clear, after this one.
    HeaderElement = QStringLiteral("nfeCabecMsg");
    // Every NF-e request presents the client certificate on the HTTPS connection.
    m_zvNFe.SSL().UseCertificateHTTP = true;
}

void TNFeWebService::PrepararServico()
{
    TDFeWebService::PrepararServico();
    // TLS version and SOAP header follow the layout configured now, for this call only: a call
    // in 3.10 after one in 4.00 carries its header again.
    if (ConfiguracoesNFe().Geral().VersaoDF() == TpcnVersaoDF::ve400) {
        m_zvNFe.SSL().SSLType = LT_TLSv1_2;
        HeaderElement.clear();
    } else {
        m_zvNFe.SSL().SSLType = LT_all;
    }
    m_zvNFe.SetStatus(FPStatus);
}

void TNFeWebService::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    double versao = 0;
    m_zvNFe.LerServicoDeParams(FPLayout, versao, URL);
    VersaoServico = ZvUtil::FloatToTextWithSeparator(versao, QLatin1Char('.'), QStringLiteral("0.00"));
}

void TNFeWebService::FinalizarServico() { m_zvNFe.SetStatus(TStatusZvNFe::stIdle); }

QString TNFeWebService::GerarVersaoDadosSoap()
{
    if (VersaoServico.isEmpty())
        VersaoServico = m_zvNFe.LerVersaoDeParams(FPLayout);
    return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

// ---------------------------------------------------------------- service status

TNFeStatusServico::TNFeStatusServico(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNfeStatusServico)
{
    TNFeStatusServico::Clear();
}

void TNFeStatusServico::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stNFeStatusServico;
    FPLayout = TLayOut::LayNfeStatusServico;
    ArqEnv = QStringLiteral("ped-sta");
    ArqResp = QStringLiteral("sta");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = 0;
    TMed = 0;
    dhRetorno = 0;
    xObs.clear();
    tpAmb = ConfiguracoesNFe().WebServices().Ambiente();
    cUF = ConfiguracoesNFe().WebServices().UFCodigo();
}

QString TNFeWebService::SecaoDaChave(const QString& chave)
{
    const QString c = zvAuxiliar::CaracteresDaChave(chave);
    const QChar tpEmis = c.size() == 44 ? c.at(34) : QChar();
    const TpcnTipoEmissao forma = ConfiguracoesNFe().Geral().FormaEmissao();
    if (forma == TpcnTipoEmissao::teSVCAN && tpEmis == QLatin1Char('6'))
        return QStringLiteral("SVC-AN");
    if (forma == TpcnTipoEmissao::teSVCRS && tpEmis == QLatin1Char('7'))
        return QStringLiteral("SVC-RS");
    return zvConversao::CodigoUFToUF(zvAuxiliar::CodigoUFDaChave(c));
}

void TNFeStatusServico::DefinirServicoEAction()
{
    const TGeralConfNFe& g = ConfiguracoesNFe().Geral();
    const QString n = NameSpaceServico();
    if (g.VersaoDF() == TpcnVersaoDF::ve400) {
        // The 4.00 services' names, as their WSDLs spell them: the request's namespace is this.
        Servico = n + QStringLiteral("NFeStatusServico4");
        SoapAction = Servico + QStringLiteral("/nfeStatusServicoNF");
    } else if (ConfiguracoesNFe().WebServices().UFCodigo() == 29 && g.ModeloDF() == TpcnModeloDF::moNFe
               && g.VersaoDF() == TpcnVersaoDF::ve310 && g.FormaEmissao() == TpcnTipoEmissao::teNormal) {
        // Bahia names its 3.10 service without the version.
        Servico = n + QStringLiteral("NfeStatusServico");
        SoapAction = Servico + QStringLiteral("/NfeStatusServicoNF");
    } else {
        Servico = n + QStringLiteral("NfeStatusServico2");
        SoapAction = Servico;
    }
}

void TNFeStatusServico::DefinirDadosMsg()
{
    TConsStatServ cons;
    cons.tpAmb = ConfiguracoesNFe().WebServices().Ambiente();
    cons.cUF = ConfiguracoesNFe().WebServices().UFCodigo();
    cons.Versao = VersaoServico;
    AplicarOpcoesGerador(cons.Gerador.Opcoes);
    cons.GerarXML();
    DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

bool TNFeStatusServico::TratarResposta()
{
    RetWS = ZvUtil::TextToUtf8Bytes(ZvUtil::ReadFirstXmlTag(
        {QStringLiteral("nfeStatusServicoNF2Result"), QStringLiteral("NfeStatusServicoNFResult"),
         QStringLiteral("nfeResultMsg")},
        ZvUtil::Utf8BytesToText(RetornoWS)));
    TRetConsStatServ ret;
    ret.Leitor.Arquivo = ZvUtil::TextToAnsiBytes(ZvUtil::EncodeXmlEntities(RetWS, true, true));
    ret.LerXml();
    versao = ret.versao;
    tpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    cUF = ret.cUF;

    // The shared virtual authority of Rio Grande do Sul stamped its replies an hour ahead while
    // the rest of the country was off daylight saving.
    dhRecbto = ret.dhRecbto;
    if (ret.dhRecbto != 0 && !HostSVRS.isEmpty() && URL.contains(HostSVRS, Qt::CaseInsensitive)) {
        const QDateTime recebido = ZvUtil::DaysToDateTime(ret.dhRecbto);
        const qint64 minutos = std::llabs(recebido.secsTo(Agora())) / 60;
        if (minutos > 50 && !zvAuxiliar::EmHorarioDeVerao(zvAuxiliar::CodigoUFParaSigla(ret.cUF), recebido))
            dhRecbto = ZvUtil::DateTimeToDays(recebido.addSecs(-3600));
    }
    TMed = ret.tMed;
    dhRetorno = ret.dhRetorno;
    xObs = ret.xObs;
    Msg = xMotivo + QStringLiteral("\r\n") + xObs;
    if (ConfiguracoesNFe().WebServices().AjustaAguardaConsultaRet)
        ConfiguracoesNFe().WebServices().AguardarConsultaRet = quint32(std::max(0, TMed)) * 1000u;
    return cStat == 107;
}

namespace {

QString dataHoraNFeWebService(double dias)
{
    return dias == 0 ? QString() : ZvUtil::DateTimeToText(ZvUtil::DaysToDateTime(dias));
}

} // namespace

QString TNFeStatusServico::MontarMsgLog()
{
    return s("Versão Layout: %1 \r\nAmbiente: %2\r\nVersão Aplicativo: %3 \r\nStatus Código: %4\r\n"
             "Status Descrição: %5\r\nUF: %6\r\nRecebimento: %7\r\nTempo Médio: %8\r\nRetorno: %9\r\n"
             "Observação: %10\r\n")
        .arg(versao, zvConversao::TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo,
             zvAuxiliar::CodigoUFParaSigla(cUF), dataHoraNFeWebService(dhRecbto), QString::number(TMed),
             dataHoraNFeWebService(dhRetorno))
        .arg(xObs);
}

QString TNFeStatusServico::MontarMsgErro(const std::exception&)
{
    return s("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}
