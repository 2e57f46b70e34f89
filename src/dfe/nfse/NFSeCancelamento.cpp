// Cancelling an issued note, and substituting it by the note of a new RPS.
#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/NFSeWebServicesComum.h"

#include "core/Utf8.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeG.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/RetAbrirSessao.h"
#include "dfe/nfse/RetCancNFSe.h"
#include "dfe/nfse/RetornoNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/nfse/ZvNFSe.h"

#include <QDir>

namespace zvnfs {

using P = TnfseProvedor;
using L = TLayOutNFSe;

namespace {

// The notes to cancel of the providers that list them (ISSDSF and CTA, Infisc, Governa).
QString notasCancelar(TNotasFiscais& notas, P provedor, const QString& inscricao, const QString& motivo,
                      const QString& codigo, const QString& prefixo3, const QString& prefixo4)
{
    TGerador g;
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe& n = notas[i].NFSe();
        if (operacoes::Em(provedor, {P::proIssDSF, P::proCTA})) {
            g.wGrupo(QStringLiteral("Nota Id=\"nota:") + ZvUtil::EscapeXmlText(n.Numero) + QStringLiteral("\""));
            g.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("InscricaoMunicipalPrestador"), 1, 11, 1, inscricao, QString());
            g.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("#1"), QStringLiteral("NumeroNota"), 1, 12, 1,
                     ZvUtil::OnlyDigits(n.Numero), QString());
            g.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("CodigoVerificacao"), 1, 255, 1, n.CodigoVerificacao, QString());
            g.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("MotivoCancelamento"), 1, 80, 1, motivo, QString());
            g.wGrupo(QStringLiteral("/Nota"));
        } else if (operacoes::Em(provedor, {P::proInfisc, P::proInfiscv11})) {
            g.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("chvAcessoNFS-e"), 1, 39, 1, n.ChaveNFSe, QString());
            // 1.1 takes the reason's one-digit code; 1.00's annulment the reason's text, up to 100.
            if (provedor == P::proInfiscv11)
                g.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("motivo"), 1, 39, 1, codigo, QString());
            else
                g.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("motivo"), 1, 100, 0, motivo.trimmed().left(100),
                         QString());
        } else if (provedor == P::proGoverna) {
            g.Prefixo = prefixo4;
            g.wGrupoNFSe(QStringLiteral("NotCan"));
            g.wGrupoNFSe(QStringLiteral("InfNotCan"));
            g.Prefixo = prefixo3;
            g.wCampoNFSe(TpcnTipoCampo::tcStr, QString(), QStringLiteral("NumNot"), 1, 10, 1, ZvUtil::OnlyDigits(n.Numero), QString());
            g.wCampoNFSe(TpcnTipoCampo::tcStr, QString(), QStringLiteral("CodVer"), 1, 255, 1, n.CodigoVerificacao, QString());
            g.wCampoNFSe(TpcnTipoCampo::tcStr, QString(), QStringLiteral("DesMotCan"), 1, 80, 1, motivo, QString());
            g.Prefixo = prefixo4;
            g.wGrupoNFSe(QStringLiteral("/InfNotCan"));
            g.wGrupoNFSe(QStringLiteral("/NotCan"));
        }
    }
    return ZvUtil::AnsiBytesToText(g.ArquivoFormatoXML);
}

QString uriCancelamento(P p, const QString& cnpj, const QString& im, const QString& numero, bool substituicao)
{
    // Pública is not of these: its schema gives InfPedidoCancelamento an id, signed by the
    // signature beside it, and it takes the id the others take.
    switch (p) {
    case P::proISSNET:
    case P::proISSIntel:
    case P::proEquiplano:
        return {};
    case P::proIssCuritiba:
    case P::proSP:
    case P::proPronimv2:
        if (!substituicao)
            return {};
        break;
    case P::proRJ:
    case P::proFriburgo:
        if (!substituicao)
            return QStringLiteral("Cancelamento_NF") + numero;
        break;
    case P::proDigifred:
        return QStringLiteral("CANC") + numero;
    case P::proSaatri:
        return QStringLiteral("Cancelamento_") + cnpj;
    case P::proGovDigital:
        if (!substituicao)
            return numero;
        break;
    case P::ProTecnos:
    case P::proABase:
        if (p == P::ProTecnos || !substituicao) {
            bool ok = false;
            const qint64 n = numero.toLongLong(&ok);
            return QStringLiteral("2") + cnpj + ZvUtil::IntToZeroPadded(ok ? n : 0, 16);
        }
        break;
    case P::proCONAM:
        if (!substituicao)
            return QStringLiteral("Sdt_cancelanfe");
        break;
    default:
        break;
    }
    return QStringLiteral("pedidoCancelamento_") + cnpj + im + numero;
}

} // namespace

// ------------------------------------------------------------------ cancellation

TNFSeCancelarNFSe::TNFSeCancelarNFSe(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeWebService(owner, &notas)
{
    TNFSeCancelarNFSe::Clear();
}

TNFSeCancelarNFSe::~TNFSeCancelarNFSe() = default;

void TNFSeCancelarNFSe::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeCancelamento;
    Layout = L::LayNfseCancelaNfse;
    ArqEnv = QStringLiteral("ped-can");
    ArqResp = QStringLiteral("can");
    DataHora = 0;
    m_retornoNFSe.reset();
    m_retCancNFSe.reset();
}

void TNFSeCancelarNFSe::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeCancNfse");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().Cancelar);
}

void TNFSeCancelarNFSe::DefinirURL()
{
    Layout = L::LayNfseCancelaNfse;
    TNFSeWebService::DefinirURL();
}

void TNFSeCancelarNFSe::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    TNotasFiscais& notas = Notas();
    if (notas.Count() == 0)
        LevantarErro(s("ERRO: Nenhuma NFS-e carregada ao componente"));
    CabecalhoStr = env.Cancelar_CabecalhoStr;
    DadosStr = env.Cancelar_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoCancelar;
    CarregarParametros(env.Cancelar_IncluiEncodingCab);
    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};

    TagGrupo = operacoes::Em(Provedor, {P::proIssDSF, P::proCTA})       ? QStringLiteral("ReqCancelamentoNFSe")
               : Provedor == P::proEquiplano                 ? QStringLiteral("esCancelarNfseEnvio")
               : Provedor == P::proEgoverneISS               ? QStringLiteral("request")
               // Infisc 1.00's schema cancels a note by its annulment request; 1.1's by its own.
               : Provedor == P::proInfisc                    ? QStringLiteral("pedAnulaNFSe")
               : Provedor == P::proInfiscv11                 ? QStringLiteral("pedCancelaNFSe")
               : Provedor == P::proCONAM                     ? QStringLiteral("ws_nfe.CANCELANOTAELETRONICA")
               : Provedor == P::proSP                        ? QStringLiteral("PedidoCancelamentoNFe")
                                                             : QStringLiteral("CancelarNfseEnvio");
    if (Provedor != P::proGINFES)
        TagGrupo = Prefixo3 + TagGrupo;
    if (Provedor == P::proISSNET)
        docElemento = Prefixo3 + QStringLiteral("Pedido></p1:") + TagGrupo;
    else if (operacoes::Em(Provedor, {P::proGINFES, P::proIssDSF, P::proEquiplano, P::proInfisc, P::proSP, P::proInfiscv11}))
        docElemento = TagGrupo;
    else if (Provedor == P::proBetha)
        docElemento = QStringLiteral("Pedido");
    else if (Provedor == P::proSJP)
        docElemento = QStringLiteral("Pedido></") + TagGrupo;
    else if (Provedor == P::proDBSeller)
        docElemento = Prefixo3 + QStringLiteral("Pedido></") + TagGrupo + QStringLiteral("></CancelarNfse");
    else
        docElemento = Prefixo3 + QStringLiteral("Pedido></") + TagGrupo;
    // Named when the signature must reference it by its own attribute: left unnamed, the signer
    // takes the request's first "Id", and a provider whose signatures reference the element
    // ([Assinar] URI) in a lowercase "id" would have its whole request signed instead.
    infElemento = Provedor == P::proFiorilli || g.ConfigAssinar().URI ? QStringLiteral("InfPedidoCancelamento") : QString();

    const TNFSe& primeira = notas[0].NFSe();
    NumeroNFSe = primeira.Numero;
    URI = uriCancelamento(Provedor, g.Emitente.CNPJ, g.Emitente.InscMun, NumeroNFSe, false);
    if (operacoes::Em(Provedor, {P::proISSNET, P::proISSIntel}))
        URIRef = QStringLiteral("http://www.w3.org/TR/2000/REC-xhtml1-20000126/");
    DefinirTagsGrupo();
    vNotas = notasCancelar(notas, Provedor, g.Emitente.InscMun, MotivoCancelamento, CodigoCancelamento, Prefixo3,
                           Prefixo4);
    PrepararGerador();
    TNFSeG& b = *m_gerar;
    if (Provedor == P::proSP) {
        const QByteArray textoSP = ZvUtil::TextToAnsiBytes(ZvUtil::ZeroPadTrimmed(g.Emitente.InscMun, 8)
                                                         + ZvUtil::ZeroPadTrimmed(NumeroNFSe, 12));
        b.AssinaturaCan = QString::fromLatin1(ZvNFSe().SSL().CalcHash(textoSP, dgstSHA1, outBase64, true));
    }
    if (Provedor == P::proISSNET && ConfiguracoesNFSe().WebServices().AmbienteCodigo() == 2)
        b.CodMunicipio = 999;
    else if (operacoes::Em(Provedor, {P::proBetha, P::proBethav2}))
        b.CodMunicipio = primeira.PrestadorServico.Endereco.CodigoMunicipio.toInt();
    else
        b.CodMunicipio = g.CodigoMunicipio();
    b.NumeroNFSe = NumeroNFSe;
    b.CodigoCanc = CodigoCancelamento;
    b.MotivoCanc = MotivoCancelamento;
    b.SerieNFSe = primeira.SeriePrestacao;
    b.NumeroRps = primeira.IdentificacaoRps.Numero;
    b.SerieRps = primeira.IdentificacaoRps.Serie;
    b.ValorNota = primeira.ValoresNfse.ValorLiquidoNfse.ParaDouble();
    b.Transacao = Provedor == P::proEgoverneISS ? SimNaoToCode(primeira.Producao) == QLatin1String("2") : notas.Transacao;
    b.NumeroLote = notas.NumeroLote;
    b.Notas = vNotas;
    b.ChaveAcessoPrefeitura = Provedor == P::proCTA ? g.Emitente.WebChaveAcesso : primeira.Prestador.ChaveAcesso;
    const QString corpo = b.Gera_DadosMsgCancelarNFSe();
    SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    m_gerar.reset();
    if (Provedor == P::proNFSeBrasil)
        SetDados(NumeroNFSe);
    // Betha's request is signed inside its envelope element: inclusive canonicalisation takes
    // that element's namespace into the digest, so a request signed alone would not verify there.
    if (Provedor == P::proBetha && !DadosMsg.isEmpty())
        SetDados(QLatin1Char('<') + TagGrupo + NameSpaceDad + QLatin1Char('>') + Dados() + QStringLiteral("</") + TagGrupo
                 + QLatin1Char('>'));
    if (g.ConfigAssinar().Cancelar && !DadosMsg.isEmpty())
        AssinarDados(docElemento, infElemento, s("Falha ao Assinar - Cancelar NFS-e: "));
    AjustarDeclaracaoXml(env.Cancelar_IncluiEncodingDados);
    DadosEnvelope = env.Cancelar;
    ExigirFuncionalidade(QStringLiteral("Cancelar NFSe"));
}

bool TNFSeCancelarNFSe::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    m_retCancNFSe = std::make_unique<TretCancNFSe>();
    TretCancNFSe& r = *m_retCancNFSe;
    r.Leitor.Arquivo = ZvUtil::TextToAnsiBytes(ZvUtil::Utf8BytesToText(RetWS));
    r.Provedor = Provedor;
    r.VersaoXML = VersaoXML;
    r.LerXml();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().Cancelar));
    DataHora = r.InfCanc.DataHora;
    Msg.clear();
    aMsg.clear();
    const QString q = QStringLiteral("\r\n");
    if (r.InfCanc.MsgRetorno.Count() == 0) {
        aMsg = s("Método........ : ") + LayOutToDisplayName(Layout) + q + s("Numero da NFSe : ") + NumeroNFSe + q
               + s("Data Hora..... : ") + (DataHora == 0 ? QString() : ZvUtil::DateTimeToText(ZvUtil::DaysToDateTime(DataHora)))
               + q;
    } else {
        for (int i = 0; i < r.InfCanc.MsgRetorno.Count(); ++i) {
            const auto& m = r.InfCanc.MsgRetorno[i];
            AcrescentarMensagem(m.Codigo, m.Mensagem, m.Correcao);
        }
    }
    const bool cancelada = r.Cancelada();
    if (!cancelada && Msg.isEmpty())
        Msg = (r.MsgErro.isEmpty() ? s("O provedor %1 não confirmou o cancelamento da NFS-e %2.").arg(g.xProvedor(), NumeroNFSe)
                                   : r.MsgErro)
              + q;
    return cancelada;
}

void TNFSeCancelarNFSe::GravarResposta()
{
    TNFSeWebService::GravarResposta();
    TArquivosConfNFSe& arq = ConfiguracoesNFSe().Arquivos();
    if (arq.Salvar && ConfiguracoesNFSe().WebServices().Salvar)
        GravarArquivo(arq.GetPathNFSe(), PrefixoArquivo(), QStringLiteral("can.xml"), RetWS);
}

// ------------------------------------------------------------------ substitution

TNFSeSubstituirNFSe::TNFSeSubstituirNFSe(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeWebService(owner, &notas)
{
    TNFSeSubstituirNFSe::Clear();
}

void TNFSeSubstituirNFSe::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeSubstituicao;
    Layout = L::LayNfseSubstituiNfse;
    ArqEnv = QStringLiteral("ped-sub");
    ArqResp = QStringLiteral("sub");
    m_retornoNFSe.reset();
}

void TNFSeSubstituirNFSe::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeSubNfse");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().Substituir);
}

void TNFSeSubstituirNFSe::DefinirURL()
{
    Layout = L::LayNfseSubstituiNfse;
    TNFSeWebService::DefinirURL();
}

void TNFSeSubstituirNFSe::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    TNotasFiscais& notas = Notas();
    CabecalhoStr = env.Substituir_CabecalhoStr;
    DadosStr = env.Substituir_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoSubstituir;
    // A provider whose layout has no substitution (no envelope for it, or a family schema that
    // declares no such request) is refused before anything is written or signed.
    if (env.Substituir.isEmpty() || !SchemaNFSeDeclara(Provedor, xsdServico, QStringLiteral("SubstituirNfseEnvio"))) {
        SetDados(QString());
        DadosEnvelope.clear();
        RecusarFuncionalidade(QStringLiteral("Substituir NFSe"));
        return;
    }
    CarregarParametros(env.Substituir_IncluiEncodingCab);
    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};
    TagGrupo = QStringLiteral("SubstituirNfseEnvio");
    if (Provedor != P::proGINFES)
        TagGrupo = Prefixo3 + TagGrupo;
    docElemento = Prefixo3 + QStringLiteral("Pedido></") + Prefixo3 + QStringLiteral("SubstituicaoNfse></") + TagGrupo;
    infElemento = QStringLiteral("InfPedidoCancelamento");
    for (int i = 0; i < notas.Count(); ++i) {
        if (g.ConfigAssinar().RPS)
            IncluirRpsAssinado(ZvUtil::Utf8BytesToText(notas[i].XMLAssinado()));
        else
            IncluirRps(ZvUtil::Utf8BytesToText(notas[i].XMLOriginal()));
    }
    URI = uriCancelamento(Provedor, g.Emitente.CNPJ, g.Emitente.InscMun, NumeroNFSe, true);
    if (operacoes::Em(Provedor, {P::proISSNET, P::proISSIntel}))
        URIRef = QStringLiteral("http://www.w3.org/TR/2000/REC-xhtml1-20000126/");
    DefinirTagsGrupo();
    // The new RPS go inside the request's SubstituicaoNfse (see below), in its declarations.
    if (g.ConfigAssinar().RPS && Provedor != P::proIssDSF)
        IncluirRpsAssinadosNoLote(notas, [&](const QString& rps) {
            return QLatin1Char('<') + Prefixo3 + QStringLiteral("SubstituirNfseEnvio") + NameSpaceDad + QLatin1Char('>')
                   + QLatin1Char('<') + Prefixo3 + QStringLiteral("SubstituicaoNfse>") + rps + TagF;
        });
    if (Provedor == P::proIssDSF)
        vNotas = notasCancelar(notas, Provedor, g.Emitente.InscMun, MotivoCancelamento, CodigoCancelamento, Prefixo3,
                               Prefixo4);
    PrepararGerador();
    TNFSeG& b = *m_gerar;
    b.NumeroNFSe = NumeroNFSe;
    b.CodigoCanc = CodigoCancelamento;
    b.MotivoCanc = MotivoCancelamento;
    b.NumeroRps = NumeroRps;
    b.QtdeNotas = notas.Count();
    b.Notas = vNotas;
    b.NumeroLote = notas.NumeroLote;
    b.Transacao = notas.Transacao;
    const QString corpo = b.Gera_DadosMsgSubstituirNFSe();
    SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    m_gerar.reset();
    if (g.ConfigAssinar().Cancelar && !DadosMsg.isEmpty())
        AssinarDados(docElemento, infElemento, s("Falha ao Assinar - Cancelar NFS-e: "));
    if (!DadosMsg.isEmpty()) {
        const QString pedido = ZvUtil::ReadXmlTag(Dados(), Prefixo3 + QStringLiteral("Pedido"), true);
        SetDados(QLatin1Char('<') + Prefixo3 + QStringLiteral("SubstituirNfseEnvio") + NameSpaceDad + QLatin1Char('>')
                 + QLatin1Char('<') + Prefixo3 + QStringLiteral("SubstituicaoNfse>") + pedido + vNotas + TagF);
    }
    if (g.ConfigSchemas().Validar && !DadosMsg.isEmpty())
        notas.ValidarLote(DadosMsg, ArquivoSchema(g.ConfigSchemas().ServicoSubstituir));
    AjustarDeclaracaoXml(env.Substituir_IncluiEncodingDados);
    DadosEnvelope = env.Substituir;
    ExigirFuncionalidade(QStringLiteral("Substituir NFSe"));
}

bool TNFSeSubstituirNFSe::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    TretSubsNFSe r;
    r.Leitor.Arquivo = ZvUtil::TextToAnsiBytes(ZvUtil::Utf8BytesToText(RetWS));
    r.Provedor = Provedor;
    r.LerXml();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().Substituir));
    Msg.clear();
    aMsg.clear();
    const QString q = QStringLiteral("\r\n");
    for (int i = 0; i < r.MsgRetorno.Count(); ++i) {
        const auto& m = r.MsgRetorno[i];
        AcrescentarMensagem(m.Codigo, m.Mensagem, m.Correcao);
    }
    return Msg.isEmpty();
}

// ------------------------------------------------------------------ sessions

TNFSeAbrirSessao::TNFSeAbrirSessao(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeWebService(owner, &notas)
{
    TNFSeAbrirSessao::Clear();
}

void TNFSeAbrirSessao::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeAbrirSessao;
    Layout = L::LayNfseAbrirSessao;
    ArqEnv = QStringLiteral("abr-ses");
    ArqResp = QStringLiteral("sesA");
    HashIdent.clear();
}

void TNFSeAbrirSessao::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeAbrirSessao");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().AbrirSessao);
}

void TNFSeAbrirSessao::DefinirURL()
{
    Layout = L::LayNfseAbrirSessao;
    TNFSeWebService::DefinirURL();
}

void TNFSeAbrirSessao::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    CabecalhoStr = env.AbrirSessao_CabecalhoStr;
    DadosStr = env.AbrirSessao_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoAbrirSessao;
    CarregarParametros(env.AbrirSessao_IncluiEncodingCab);
    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};
    TagGrupo = Prefixo3;
    DefinirTagsGrupo();
    PrepararGerador();
    const QString corpo = m_gerar->Gera_DadosMsgAbrirSessao();
    SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    m_gerar.reset();
    if (g.ConfigAssinar().AbrirSessao && !DadosMsg.isEmpty())
        AssinarDados(TagGrupo, QString(), s("Falha ao Assinar - Abrir Sessão: "));
    AjustarDeclaracaoXml(env.AbrirSessao_IncluiEncodingDados);
    DadosEnvelope = env.AbrirSessao;
    ExigirFuncionalidade(s("Abrir Sessão"));
}

bool TNFSeAbrirSessao::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    TretAbrirSessao r;
    // The hash comes bare in the reply's return, which the body's extraction has taken off.
    const QString corpo = ZvUtil::Utf8BytesToText(RetWS).trimmed();
    r.Leitor.Arquivo = ZvUtil::TextToAnsiBytes(
        corpo.contains(QLatin1Char('<')) || corpo.isEmpty()
            ? corpo
            : QStringLiteral("<return>") + ZvUtil::EscapeXmlText(corpo) + QStringLiteral("</return>"));
    r.Provedor = Provedor;
    r.LerXml();
    HashIdent = r.InfAbrirSessao.HashIdent;
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().AbrirSessao));
    Msg.clear();
    aMsg.clear();
    const QString q = QStringLiteral("\r\n");
    for (int i = 0; i < r.InfAbrirSessao.MsgRetorno.Count(); ++i) {
        const auto& m = r.InfAbrirSessao.MsgRetorno[i];
        AcrescentarMensagem(m.Codigo, m.Mensagem, m.Correcao);
    }
    // A session without its hash cannot carry a batch: the provider would refuse it as unknown.
    if (Msg.isEmpty() && HashIdent.trimmed().isEmpty())
        Msg = s("O provedor %1 abriu a sessão sem devolver a sua identificação; o lote não foi enviado.")
                  .arg(g.xProvedor()) + q;
    return Msg.isEmpty();
}

TNFSeFecharSessao::TNFSeFecharSessao(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeWebService(owner, &notas)
{
    TNFSeFecharSessao::Clear();
}

void TNFSeFecharSessao::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeFecharSessao;
    Layout = L::LayNfseFecharSessao;
    ArqEnv = QStringLiteral("fec-ses");
    ArqResp = QStringLiteral("sesF");
}

void TNFSeFecharSessao::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeFecharSessao");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().FecharSessao);
}

void TNFSeFecharSessao::DefinirURL()
{
    Layout = L::LayNfseFecharSessao;
    TNFSeWebService::DefinirURL();
}

void TNFSeFecharSessao::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    CabecalhoStr = env.FecharSessao_CabecalhoStr;
    DadosStr = env.FecharSessao_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoFecharSessao;
    CarregarParametros(env.FecharSessao_IncluiEncodingCab);
    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};
    TagGrupo = Prefixo3;
    DefinirTagsGrupo();
    PrepararGerador();
    m_gerar->HashIdent = HashIdent;
    const QString corpo = m_gerar->Gera_DadosMsgFecharSessao();
    SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    m_gerar.reset();
    if (g.ConfigAssinar().FecharSessao && !DadosMsg.isEmpty())
        AssinarDados(TagGrupo, QString(), s("Falha ao Assinar - Fechar Sessão: "));
    AjustarDeclaracaoXml(env.FecharSessao_IncluiEncodingDados);
    DadosEnvelope = env.FecharSessao;
    ExigirFuncionalidade(s("Fechar Sessão"));
}

bool TNFSeFecharSessao::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().FecharSessao));
    Msg.clear();
    aMsg.clear();
    return true;
}

// ------------------------------------------------------------------ the generic call

TNFSeEnvioWebService::TNFSeEnvioWebService(TZvNFSe& owner) : TNFSeWebService(owner, nullptr)
{
    TNFSeEnvioWebService::Clear();
}

void TNFSeEnvioWebService::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeEnvioWebService;
    m_versao.clear();
}

void TNFSeEnvioWebService::DefinirURL() { URL = URLEnvio; }

void TNFSeEnvioWebService::DefinirServicoEAction()
{
    Servico = SoapActionEnvio;
    SoapAction = AcaoComNomeURL(SoapActionEnvio);
}

void TNFSeEnvioWebService::DefinirDadosMsg()
{
    const TConfigXML& x = ConfiguracoesNFSe().Geral().ConfigXML();
    CabecalhoStr = x.CabecalhoStr;
    DadosStr = x.DadosStr;
    const qsizetype i = XMLEnvio.indexOf(QStringLiteral("versao="));
    m_versao.clear();
    if (i >= 0 && i + 8 < XMLEnvio.size()) {
        const QChar aspa = XMLEnvio.at(i + 7);
        const qsizetype f = XMLEnvio.indexOf(aspa, i + 8);
        if (f > i)
            m_versao = XMLEnvio.mid(i + 8, f - i - 8);
    }
    SetDados(XMLEnvio);
    DadosEnvelope = QStringLiteral("%DadosMsg%");
}

bool TNFSeEnvioWebService::TratarResposta()
{
    RetWS = ZvUtil::TextToUtf8Bytes(ZvUtil::ReadXmlTag(ZvUtil::Utf8BytesToText(RetornoWS), QStringLiteral("soap:Body")));
    return true;
}

QString TNFSeEnvioWebService::MontarMsgErro(const std::exception&)
{
    return QStringLiteral("WebService: ") + Servico + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}

QString TNFSeEnvioWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + m_versao + QStringLiteral("</versaoDados>");
}

} // namespace zvnfs
