// The four consults: a batch's situation (with its wait and retries), the notes of a batch, the
// note of one RPS and the notes of a period or number.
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
#include "dfe/nfse/RetSitLote.h"
#include "dfe/nfse/RetornoNFSe.h"
#include "dfe/nfse/ZvNFSe.h"

#include <chrono>
#include <thread>

namespace zvnfs {

using P = TnfseProvedor;
using L = TLayOutNFSe;

namespace {

// The notes to consult of ISSDSF and CTA, written by a writer of their own.
QString notasDSF(TNotasFiscais& notas, const QString& inscricao, P)
{
    TGerador gerador;
    if (notas.Count() == 0)
        return {};
    if (!notas[0].NFSe().Numero.isEmpty()) {
        gerador.wGrupo(QStringLiteral("NotaConsulta"));
        for (int i = 0; i < notas.Count(); ++i) {
            const TNFSe& n = notas[i].NFSe();
            if (n.Numero.isEmpty())
                continue;
            gerador.wGrupo(QStringLiteral("Nota Id=\"nota:") + ZvUtil::EscapeXmlText(n.Numero) + QStringLiteral("\""));
            gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("InscricaoMunicipalPrestador"), 1, 11, 1, inscricao, QString());
            gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("#1"), QStringLiteral("NumeroNota"), 1, 12, 1,
                           ZvUtil::OnlyDigits(n.Numero), QString());
            gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("CodigoVerificacao"), 1, 255, 1, n.CodigoVerificacao, QString());
            gerador.wGrupo(QStringLiteral("/Nota"));
        }
        gerador.wGrupo(QStringLiteral("/NotaConsulta"));
    } else {
        gerador.wGrupo(QStringLiteral("RPSConsulta"));
        for (int i = 0; i < notas.Count(); ++i) {
            const TNFSe& n = notas[i].NFSe();
            if (n.IdentificacaoRps.Numero.isEmpty())
                continue;
            gerador.wGrupo(QStringLiteral("RPS Id=\"rps:") + ZvUtil::EscapeXmlText(n.IdentificacaoRps.Numero) + QStringLiteral("\""));
            gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("InscricaoMunicipalPrestador"), 1, 11, 1,
                           n.Prestador.InscricaoMunicipal, QString());
            gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("#1"), QStringLiteral("NumeroRPS"), 1, 12, 1,
                           ZvUtil::OnlyDigits(n.IdentificacaoRps.Numero), QString());
            // As the RPS was written: without a series of its own, the layout's "99".
            QString serie = n.SeriePrestacao.trimmed();
            if (serie.isEmpty())
                serie = QStringLiteral("99");
            gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("SeriePrestacao"), 1, 2, 1, serie, QString());
            gerador.wGrupo(QStringLiteral("/RPS"));
        }
        gerador.wGrupo(QStringLiteral("/RPSConsulta"));
    }
    return ZvUtil::AnsiBytesToText(gerador.ArquivoFormatoXML);
}

// A provider whose signatures reference the signed element's id ([Assinar] URI) has its ABRASF
// consults sign their Prestador, which then carries that id (in Pública's schema the only element
// of those requests that has one); the others sign the whole request.
bool assinaPrestador(const TGeralConfNFSe& g, bool assina) { return assina && g.ConfigAssinar().URI; }

// A signature over the Prestador stands right after it, as its schema places it (Pública's:
// between the provider and the protocol). Moved there once signed: it is no part of what it signs.
void assinaturaAposPrestador(QByteArray& dados)
{
    const qsizetype prestador = dados.indexOf("</Prestador>");
    const qsizetype inicio = prestador < 0 ? -1 : dados.indexOf("<Signature ", prestador);
    const qsizetype fim = inicio < 0 ? -1 : dados.indexOf("</Signature>", inicio);
    if (fim < 0 || prestador < 0 || prestador > inicio)
        return;
    const QByteArray assinatura = dados.mid(inicio, fim + 12 - inicio);
    dados.remove(inicio, assinatura.size());
    dados.insert(prestador + 12, assinatura);
}

} // namespace

// ------------------------------------------------------------------ situation

TNFSeConsultarSituacaoLoteRPS::TNFSeConsultarSituacaoLoteRPS(TZvNFSe& owner, TNotasFiscais& notas)
    : TNFSeWebService(owner, &notas)
{
    Esperar = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    TNFSeConsultarSituacaoLoteRPS::Clear();
}

TNFSeConsultarSituacaoLoteRPS::~TNFSeConsultarSituacaoLoteRPS() = default;

void TNFSeConsultarSituacaoLoteRPS::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeConsultaSituacao;
    Layout = L::LayNfseConsultaSitLoteRps;
    ArqEnv = QStringLiteral("con-sit");
    ArqResp = QStringLiteral("sit");
    m_situacao.clear();
    m_retornoNFSe.reset();
    m_retSitLote.reset();
}

void TNFSeConsultarSituacaoLoteRPS::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeConsSitLoteRPS");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().ConsSit);
}

void TNFSeConsultarSituacaoLoteRPS::DefinirURL()
{
    Layout = L::LayNfseConsultaSitLoteRps;
    TNFSeWebService::DefinirURL();
}

void TNFSeConsultarSituacaoLoteRPS::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    CabecalhoStr = env.ConsSit_CabecalhoStr;
    DadosStr = env.ConsSit_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoConSit;
    CarregarParametros(env.ConsSit_IncluiEncodingCab);
    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};
    TagGrupo = Prefixo3 + (Provedor == P::proEquiplano                 ? QStringLiteral("esConsultarSituacaoLoteRpsEnvio")
                           : operacoes::Em(Provedor, {P::proInfisc, P::proInfiscv11}) ? QStringLiteral("pedidoStatusLote")
                           : Provedor == P::proCONAM                   ? QStringLiteral("ws_nfe.CONSULTAPROTOCOLO")
                           : Provedor == P::proSP                      ? QStringLiteral("p1:PedidoInformacoesLote")
                                                                       : QStringLiteral("ConsultarSituacaoLoteRpsEnvio"));
    DefinirTagsGrupo();
    PrepararGerador();
    const bool prestador = assinaPrestador(g, g.ConfigAssinar().ConsSit);
    m_gerar->PrestadorComId = prestador;
    m_gerar->Protocolo = Protocolo;
    m_gerar->NumeroLote = NumeroLote;
    const QString corpo = m_gerar->Gera_DadosMsgConsSitLote();
    SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    m_gerar.reset();
    if (g.ConfigAssinar().ConsSit && !DadosMsg.isEmpty()) {
        AssinarDados(TagGrupo, prestador ? Prefixo3 + QStringLiteral("Prestador") : QString(),
                     s("Falha ao Assinar - Consultar Situação do Lote: "));
        if (prestador)
            assinaturaAposPrestador(DadosMsg);
    }
    AjustarDeclaracaoXml(env.ConsSit_IncluiEncodingDados);
    DadosEnvelope = env.ConsSit;
    ExigirFuncionalidade(s("Consultar Situação do Lote"));
}

bool TNFSeConsultarSituacaoLoteRPS::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    Msg.clear();
    aMsg.clear();
    m_retSitLote = std::make_unique<TretSitLote>();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    m_retSitLote->Leitor.Arquivo = ZvUtil::TextToAnsiBytes(ZvUtil::Utf8BytesToText(RetWS));
    m_retSitLote->Provedor = Provedor;
    m_retSitLote->LerXml();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().ConsSit));
    m_situacao = m_retSitLote->InfSit.Situacao;
    return m_situacao == SituacaoEmProcessamento(Provedor);
}

bool TNFSeConsultarSituacaoLoteRPS::Executar()
{
    ZvNFSe().SetStatus(TStatusZvNFSe::stNFSeConsultaSituacao);
    bool emCurso = false;
    try {
        const TWebServicesConf& ws = ConfiguracoesNFSe().WebServices();
        if (ws.AguardarConsultaRet > 0)
            Esperar(int(ws.AguardarConsultaRet));
        const int pausa = ws.IntervaloTentativas() <= 1000 ? 1000 : int(ws.IntervaloTentativas());
        emCurso = TNFSeWebService::Executar();
        for (int tentativa = 0; emCurso && tentativa < ws.Tentativas(); ++tentativa) {
            Esperar(pausa);
            emCurso = TNFSeWebService::Executar();
        }
    } catch (...) {
        ZvNFSe().SetStatus(TStatusZvNFSe::stNFSeIdle);
        throw;
    }
    ZvNFSe().SetStatus(TStatusZvNFSe::stNFSeIdle);
    const bool equiplanoEL = operacoes::Em(Provedor, {P::proEquiplano, P::proEL});
    const QStringList aceitas = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("Erro"),
                                 equiplanoEL ? QStringLiteral("2") : QStringLiteral("1")};
    if (!aceitas.contains(m_situacao)) {
        // Still in process after every attempt, or a reply that was none: the caller is told which.
        if (m_retSitLote && m_situacao.isEmpty() && !m_retSitLote->MsgErro.isEmpty())
            Msg = m_retSitLote->MsgErro;
        else
            Msg = s("O lote %1 continua em processamento no provedor %2 (situação \"%3\"); consulte-o mais tarde.")
                      .arg(NumeroLote, ConfiguracoesNFSe().Geral().xProvedor(), m_situacao);
        return false;
    }
    return MontarMensagensSituacao();
}

bool TNFSeConsultarSituacaoLoteRPS::MontarMensagensSituacao()
{
    Msg.clear();
    aMsg.clear();
    const QString q = QStringLiteral("\r\n");
    if (!m_retSitLote)
        return false;
    const auto& msgs = m_retSitLote->InfSit.MsgRetorno;
    if (msgs.Count() == 0) {
        for (int i = 0; i < Notas().Count(); ++i)
            Notas()[i].NFSe().Situacao = m_situacao;
        QString descricao;
        if (operacoes::Em(Provedor, {P::proEquiplano, P::proEL})) {
            const bool el = Provedor == P::proEL;
            if (m_situacao == QLatin1String("1"))
                descricao = s("Aguardando processamento");
            else if (m_situacao == QLatin1String("2"))
                descricao = s("Não Processado, lote com erro");
            else if (m_situacao == QLatin1String("3"))
                descricao = el ? s("Lote Processado com avisos") : s("Lote Processado com sucesso");
            else if (m_situacao == QLatin1String("4"))
                descricao = el ? s("Lote Processado com sucesso") : s("Lote Processado com avisos");
        } else {
            bool ok = false;
            const int c = CodeToSituacaoLote(ok, m_situacao);
            descricao = !ok || c == 0 ? s("Lote não Recebido.")
                        : c == 1      ? s("Lote não Processado.")
                        : c == 2      ? s("Lote Processado com Erro.")
                                      : s("Lote Processado com Sucesso.");
        }
        aMsg = s("Método........ : ") + LayOutToDisplayName(Layout) + q + s("Numero do Lote : ")
               + m_retSitLote->InfSit.NumeroLote + q + s("Situação...... : ") + m_situacao + QLatin1Char('-') + descricao + q;
    } else {
        for (int i = 0; i < msgs.Count(); ++i) {
            const auto& m = msgs[i];
            AcrescentarMensagem(m.Codigo, m.Mensagem, m.Correcao);
        }
    }
    return Msg.isEmpty();
}

// ------------------------------------------------------------------ batch

TNFSeConsultarLoteRPS::TNFSeConsultarLoteRPS(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeWebService(owner, &notas)
{
    TNFSeConsultarLoteRPS::Clear();
}

void TNFSeConsultarLoteRPS::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeConsulta;
    Layout = L::LayNfseConsultaLote;
    ArqEnv = QStringLiteral("con-lot");
    ArqResp = QStringLiteral("lista-nfse");
    m_retornoNFSe.reset();
}

void TNFSeConsultarLoteRPS::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeConsLote");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().ConsLote);
}

void TNFSeConsultarLoteRPS::DefinirURL()
{
    Layout = L::LayNfseConsultaLote;
    TNFSeWebService::DefinirURL();
}

void TNFSeConsultarLoteRPS::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    CabecalhoStr = env.ConsLote_CabecalhoStr;
    DadosStr = env.ConsLote_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoConLot;
    CarregarParametros(env.ConsLote_IncluiEncodingCab);
    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};
    TagGrupo = Prefixo3 + (operacoes::Em(Provedor, {P::proIssDSF, P::proCTA}) ? QStringLiteral("ReqConsultaLote")
                           : Provedor == P::proEquiplano             ? QStringLiteral("esConsultarLoteRpsEnvio")
                           : Provedor == P::proCONAM                 ? QStringLiteral("ws_nfe.CONSULTANOTASPROTOCOLO")
                           : Provedor == P::proSP                    ? QStringLiteral("p1:PedidoConsultaLote")
                           : Provedor == P::proABase                 ? QStringLiteral("ConsultaLoteRpsEnvio")
                                                                     : QStringLiteral("ConsultarLoteRpsEnvio"));
    DefinirTagsGrupo();
    PrepararGerador();
    const bool prestador = assinaPrestador(g, g.ConfigAssinar().ConsLote);
    m_gerar->PrestadorComId = prestador;
    m_gerar->Protocolo = Protocolo;
    m_gerar->NumeroLote = NumeroLote;
    const QString corpo = m_gerar->Gera_DadosMsgConsLote();
    SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    m_gerar.reset();
    if (Provedor == P::proNFSeBrasil)
        SetDados(Protocolo);
    if (g.ConfigAssinar().ConsLote && !DadosMsg.isEmpty()) {
        AssinarDados(TagGrupo, prestador ? Prefixo3 + QStringLiteral("Prestador") : QString(),
                     s("Falha ao Assinar - Consultar Lote de RPS: "));
        if (prestador)
            assinaturaAposPrestador(DadosMsg);
    }
    AjustarDeclaracaoXml(env.ConsLote_IncluiEncodingDados);
    DadosEnvelope = env.ConsLote;
    ExigirFuncionalidade(s("Consultar Lote"));
}

bool TNFSeConsultarLoteRPS::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    Msg.clear();
    aMsg.clear();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    const bool r = ProcessarListaNFSe();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().ConsLote));
    return r;
}

// ------------------------------------------------------------------ note by RPS

TNFSeConsultarNFSeRPS::TNFSeConsultarNFSeRPS(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeWebService(owner, &notas)
{
    TNFSeConsultarNFSeRPS::Clear();
}

void TNFSeConsultarNFSeRPS::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeConsulta;
    Layout = L::LayNfseConsultaNfseRps;
    ArqEnv = QStringLiteral("con-nfse-rps");
    ArqResp = QStringLiteral("comp-nfse");
    m_retornoNFSe.reset();
}

void TNFSeConsultarNFSeRPS::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeConsNfseRPS");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().ConsNFSeRps);
}

void TNFSeConsultarNFSeRPS::DefinirURL()
{
    Layout = L::LayNfseConsultaNfseRps;
    TNFSeWebService::DefinirURL();
}

void TNFSeConsultarNFSeRPS::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    if (Notas().Count() == 0 && operacoes::Em(Provedor, {P::proIssDSF, P::proGoverna}))
        LevantarErro(s("ERRO: Nenhum RPS carregado ao componente"));
    CabecalhoStr = env.ConsNFSeRps_CabecalhoStr;
    DadosStr = env.ConsNFSeRps_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoConRps;
    CarregarParametros(env.ConsNFSeRps_IncluiEncodingCab);
    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};
    TagGrupo = Prefixo3 + (operacoes::Em(Provedor, {P::proIssDSF, P::proCTA}) ? QStringLiteral("ReqConsultaNFSeRPS")
                           : Provedor == P::proEquiplano             ? QStringLiteral("esConsultarNfsePorRpsEnvio")
                           : Provedor == P::proSP                    ? QStringLiteral("p1:PedidoConsultaNFe")
                           : Provedor == P::proBetha                 ? QStringLiteral("ConsultarNfsePorRpsEnvio")
                                                                     : QStringLiteral("ConsultarNfseRpsEnvio"));
    DefinirTagsGrupo();
    PrepararGerador();
    TNFSeG& b = *m_gerar;
    const bool prestador = assinaPrestador(g, g.ConfigAssinar().ConsNFSeRps);
    b.PrestadorComId = prestador;
    b.NumeroRps = NumeroRps;
    b.SerieRps = Serie;
    b.TipoRps = Tipo;
    if (Provedor == P::proGoverna && Notas().Count() > 0) {
        b.ChaveAcessoPrefeitura = Notas()[0].NFSe().Prestador.ChaveAcesso;
        b.CodVerificacaoRPS = Notas()[0].NFSe().CodigoVerificacao;
    }
    if (operacoes::Em(Provedor, {P::proIssDSF, P::proCTA})) {
        b.Transacao = Notas().Transacao;
        b.Notas = notasDSF(Notas(), g.Emitente.InscMun, Provedor);
    }
    const QString corpo = b.Gera_DadosMsgConsNFSeRPS();
    SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    m_gerar.reset();
    if (Provedor == P::proNFSeBrasil)
        SetDados(NumeroRps);
    if (g.ConfigAssinar().ConsNFSeRps && !DadosMsg.isEmpty()) {
        AssinarDados(TagGrupo, prestador ? Prefixo3 + QStringLiteral("Prestador") : QString(),
                     s("Falha ao Assinar - Consultar NFSe por RPS: "));
        if (prestador)
            assinaturaAposPrestador(DadosMsg);
    }
    AjustarDeclaracaoXml(env.ConsNFSeRps_IncluiEncodingDados);
    DadosEnvelope = env.ConsNFSeRps;
    ExigirFuncionalidade(s("Consultar NFSe por RPS"));
}

bool TNFSeConsultarNFSeRPS::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    Msg.clear();
    aMsg.clear();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    const bool r = ProcessarListaNFSe();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().ConsNFSeRps));
    return r;
}

// ------------------------------------------------------------------ notes

TNFSeConsultarNFSe::TNFSeConsultarNFSe(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeWebService(owner, &notas)
{
    TNFSeConsultarNFSe::Clear();
}

void TNFSeConsultarNFSe::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeConsulta;
    Layout = L::LayNfseConsultaNfse;
    ArqEnv = QStringLiteral("con-nfse");
    ArqResp = QStringLiteral("lista-nfse");
    m_retornoNFSe.reset();
}

QString TNFSeConsultarNFSe::PrefixoArquivo()
{
    return DataInicial.toString(QStringLiteral("yyyyMMdd")) + DataFinal.toString(QStringLiteral("yyyyMMdd"));
}

void TNFSeConsultarNFSe::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeConsNfse");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().ConsNFSe);
}

void TNFSeConsultarNFSe::DefinirURL()
{
    Layout = L::LayNfseConsultaNfse;
    TNFSeWebService::DefinirURL();
}

void TNFSeConsultarNFSe::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    CabecalhoStr = env.ConsNFSe_CabecalhoStr;
    DadosStr = env.ConsNFSe_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoConNfse;
    CarregarParametros(env.ConsNFSe_IncluiEncodingCab);
    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};
    const QString nome = TNFSeG::RaizConsultaNFSe(Provedor);
    // A consult of a range of numbers cannot carry a period alone.
    if (nome == QLatin1String("ConsultarNfseFaixaEnvio") && NumeroNFSe.trimmed().isEmpty()) {
        RecusarFuncionalidade(s("Consultar NFSe por período"));
        return;
    }
    TagGrupo = (Provedor == P::proGoverna ? Prefixo4 : Prefixo3) + nome;
    DefinirTagsGrupo();
    PrepararGerador();
    TNFSeG& b = *m_gerar;
    const bool prestador = assinaPrestador(g, g.ConfigAssinar().ConsNFSe);
    b.PrestadorComId = prestador;
    b.DataInicial = DataInicial;
    b.DataFinal = DataFinal;
    b.NumeroNFSe = NumeroNFSe;
    b.Pagina = Pagina;
    b.SetCNPJTomador(CNPJTomador);
    b.IMTomador = IMTomador;
    b.NomeInter = NomeInter;
    b.SetCNPJInter(CNPJInter);
    b.IMInter = IMInter;
    b.SerieNFSe = Serie;
    const QString corpo = b.Gera_DadosMsgConsNFSe();
    SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    m_gerar.reset();
    if (Provedor == P::proNFSeBrasil)
        SetDados(NumeroNFSe);
    if (g.ConfigAssinar().ConsNFSe && !DadosMsg.isEmpty()) {
        AssinarDados(TagGrupo, prestador ? Prefixo3 + QStringLiteral("Prestador") : QString(),
                     s("Falha ao Assinar - Consultar NFSe: "));
        if (prestador)
            assinaturaAposPrestador(DadosMsg);
    }
    AjustarDeclaracaoXml(env.ConsNFSe_IncluiEncodingDados);
    DadosEnvelope = env.ConsNFSe;
    ExigirFuncionalidade(s("Consultar NFSe"));
}

bool TNFSeConsultarNFSe::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    Msg.clear();
    aMsg.clear();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    const bool r = ProcessarListaNFSe();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().ConsNFSe));
    return r;
}

} // namespace zvnfs
