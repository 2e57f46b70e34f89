#include "dfe/componente/WebService.h"

#include "dfe/componente/DFeBase.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/RotinasXml.h"
#include "core/Utf8.h"

#include "core/Mensagens.h"

TDFeWebService::TDFeWebService(TZvDFe* owner) : FPDFeOwner(owner), FPConfiguracoes(&owner->Configuracoes())
{
    SoapVersion = QStringLiteral("soap12");
    SoapEnvelopeAtributtes = QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                            "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");
    HeaderElement = QStringLiteral("nfeCabecMsg");
    BodyElement = QStringLiteral("nfeDadosMsg");
    Clear();
}

void TDFeWebService::Clear()
{
    DadosMsg.clear();
    EnvelopeSoap.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
}

void TDFeWebService::RegistrarLog(const QString& texto, bool exibir)
{
    if (texto.isEmpty())
        return;
    bool tratado = false;
    FPDFeOwner->FazerLog(texto, tratado);
    if (!tratado && exibir && FPConfiguracoes->WebServices().Visualizar && FPDFeOwner->Mensagens)
        FPDFeOwner->Mensagens->Informacao(texto, s("Informação"));
}

void TDFeWebService::LevantarErro(const QString& texto, const std::exception* e)
{
    FPDFeOwner->GerarException(texto, e);
    // The log hook took the error: it is not raised, but the call must not go on as if it were fine.
    ++m_errosTratados;
}

void TDFeWebService::PrepararServico()
{
    Clear();
    DefinirURL();
    if (URL.isEmpty())
        LevantarErro(s("URL não definida para: ") + NomeClasse());
    DefinirServicoEAction();
    if (Servico.isEmpty())
        LevantarErro(s("Servico não definido para: ") + NomeClasse());
    if (SoapAction.isEmpty())
        LevantarErro(s("SoapAction não definido para: ") + NomeClasse());
    if (SoapAction == QLatin1String("*"))
        SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction()
{
    Servico.clear();
    SoapAction.clear();
    LevantarErro(s("DefinirServicoEAction não implementado para: ") + NomeClasse());
}

void TDFeWebService::DefinirURL() { LevantarErro(s("DefinirURL não implementado para: ") + NomeClasse()); }

void TDFeWebService::DefinirDadosMsg()
{
    DadosMsg.clear();
    LevantarErro(s("DefinirDadosMsg não implementado para: ") + NomeClasse());
}

bool TDFeWebService::TratarResposta()
{
    LevantarErro(s("TratarResposta não implementado para: ") + NomeClasse());
    return false;
}

QString TDFeWebService::GerarVersaoDadosSoap()
{
    LevantarErro(s("GerarVersaoDadosSoap não implementado para: ") + NomeClasse());
    return {};
}

void TDFeWebService::AssinarDadosMsg(const QByteArray& xml, const QString& docElement, const QString& infElement,
                                     const QString& msgErro, const QString& signatureNode,
                                     const QString& selectionNamespaces, const QString& idSignature)
{
    try {
        DadosMsg = FPDFeOwner->SSL().Assinar(xml, docElement, infElement, signatureNode, selectionNamespaces,
                                             idSignature);
    } catch (const std::exception& e) {
        LevantarErro(msgErro + (msgErro.isEmpty() ? QString() : QStringLiteral("\r\n")) + TZvDFe::MensagemDe(e));
    }
}

void TDFeWebService::AplicarOpcoesGerador(TGeradorOpcoes& opcoes) const
{
    const TGeralConf& g = FPConfiguracoes->Geral();
    opcoes.FormatoAlerta = g.GetFormatoAlerta();
    opcoes.RetirarAcentos = g.RetirarAcentos;
    opcoes.RetirarEspacos = g.RetirarEspacos;
    opcoes.IdentarXML = g.IdentarXML;
    // The message's date-times carry the offset these settings ask for.
    zvAuxiliar::TimeZoneConfGlobal().Assign(FPConfiguracoes->WebServices().TimeZoneConf());
}

QString TDFeWebService::NameSpaceServico() const { return FPDFeOwner->GetNameSpaceURI() + QStringLiteral("/wsdl/"); }

QString TDFeWebService::MontarCabecalho() { return MontarUFSoap() + GerarVersaoDadosSoap(); }

QString TDFeWebService::MontarUFSoap()
{
    return QStringLiteral("<cUF>%1</cUF>").arg(FPConfiguracoes->WebServices().UFCodigo());
}

QString TDFeWebService::PrefixoArquivo() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")); }

bool TDFeWebService::TemAssinatura(const QByteArray& xml)
{
    return zvAuxiliar::XMLTemAssinatura(xml);
}

void TDFeWebService::MontarEnvelopeSoap()
{
    const QByteArray p = SoapVersion.toUtf8();
    const QByteArray ns = " xmlns=\"" + Servico.toUtf8() + "\">";
    QByteArray e = "<" + p + ":Envelope " + SoapEnvelopeAtributtes.toUtf8() + ">";
    if (!HeaderElement.isEmpty()) {
        const QByteArray h = HeaderElement.toUtf8();
        e += "<" + p + ":Header><" + h + ns + MontarCabecalho().toUtf8() + "</" + h + "></" + p + ":Header>";
    }
    const QByteArray b = BodyElement.toUtf8();
    e += "<" + p + ":Body><" + b + ns + DadosMsg + "</" + b + "></" + p + ":Body>";
    e += "</" + p + ":Envelope>";
    EnvelopeSoap = e;
}

void TDFeWebService::GravarEnvio()
{
    if (ArqEnv.isEmpty())
        return;
    const QString prefixo = PrefixoArquivo();
    // The messages are made in UTF-8, signed or not: converting them again would spoil every accent.
    if (FPConfiguracoes->Geral().Salvar)
        FPDFeOwner->Gravar(prefixo + QStringLiteral("-") + ArqEnv + QStringLiteral(".xml"), DadosMsg, QString(), true);
    if (FPConfiguracoes->WebServices().Salvar)
        FPDFeOwner->Gravar(prefixo + QStringLiteral("-") + ArqEnv + QStringLiteral("-soap.xml"), EnvelopeSoap, QString(),
                           true);
}

void TDFeWebService::GravarResposta()
{
    if (ArqResp.isEmpty())
        return;
    const QString prefixo = PrefixoArquivo();
    if (FPConfiguracoes->Geral().Salvar)
        FPDFeOwner->Gravar(prefixo + QStringLiteral("-") + ArqResp + QStringLiteral(".xml"), RetWS, QString(), true);
    if (FPConfiguracoes->WebServices().Salvar)
        FPDFeOwner->Gravar(prefixo + QStringLiteral("-") + ArqResp + QStringLiteral("-soap.xml"), RetornoWS, QString(), true);
}

void TDFeWebService::EnviarDados()
{
    RetWS.clear();
    RetornoWS.clear();
    // Our texts are already UTF-8; an unsigned envelope only lacks the declaration, a signed one
    // goes exactly as it was signed.
    if (!TemAssinatura(EnvelopeSoap))
        EnvelopeSoap = ZvUtil::EnsureUtf8Declaration(EnvelopeSoap);
    TDFeSSL& ssl = FPDFeOwner->SSL();
    for (;;) {
        bool retentar = false, tratado = false;
        // Whenever the certificate goes on the wire its expiry is checked, however it was loaded.
        if (FPConfiguracoes->Certificados().VerificarValidade && ssl.UseCertificateHTTP) {
            const QDateTime venc = ssl.GetCertDataVenc();
            if (Agora() > venc)
                throw EZvDFeException(s("Data de Validade do Certificado já expirou: ")
                                      + venc.toString(QStringLiteral("dd/MM/yyyy")));
        }
        try {
            RetornoWS = ssl.Enviar(EnvelopeSoap, URL, SoapAction, MimeType);
        } catch (const EZvDFeException&) {
            if (!FPDFeOwner->OnTransmitError)
                throw;
            FPDFeOwner->OnTransmitError(ssl.GetHTTPResultCode(), ssl.GetInternalErrorCode(), URL, EnvelopeSoap,
                                        SoapAction, retentar, tratado);
            if (!retentar && !tratado)
                throw;
        }
        if (!retentar)
            break;
    }
}

bool TDFeWebService::Executar()
{
    m_errosTratados = 0;
    RegistrarLog(s("Inicio ") + NomeClasse(), false);
    PrepararServico();
    // An error the log hook took stops the call here, before anything is built, saved or sent.
    // The preparation went on after it (a descendant's marks the component busy), so the
    // operation is closed as after any other run.
    if (m_errosTratados > 0) {
        FinalizarServico();
        return false;
    }
    bool resultado = false;
    try {
        resultado = executaPreparado();
    } catch (...) {
        FinalizarServico(); // whatever happened, the operation is closed before the error goes on
        throw;
    }
    FinalizarServico();
    return resultado;
}

bool TDFeWebService::executaPreparado()
{
    DefinirDadosMsg();
    MontarEnvelopeSoap();
    if (m_errosTratados > 0) {
        GravarEnvio(); // kept for the record: a message that could not be made is never sent
        return false;
    }
    try {
        EnviarDados();
        // Saved once it went: a request that never reached the authority leaves no file that
        // says it was sent.
        GravarEnvio();
        const bool resultado = TratarResposta();
        RegistrarLog(MontarMsgLog(), true);
        GravarResposta();
        return resultado;
    } catch (const std::exception& e) {
        LevantarErro(MontarMsgErro(e), &e);
    }
    return false;
}
