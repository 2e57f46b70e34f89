// The operations that deliver RPS: the batch (asynchronous), the batch built without sending,
// the synchronous batch and the immediate generation of a note.
#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/NFSeWebServicesComum.h"

#include "core/Utf8.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeG.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/RetEnvLote.h"
#include "dfe/nfse/RetornoNFSe.h"
#include "dfe/nfse/ZvNFSe.h"

namespace zvnfs {

using P = TnfseProvedor;
using L = TLayOutNFSe;

// ------------------------------------------------------------------ TNFSeEnviarLoteRPS

TNFSeEnviarLoteRPS::TNFSeEnviarLoteRPS(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeWebService(owner, &notas)
{
    TNFSeEnviarLoteRPS::Clear();
}

TNFSeEnviarLoteRPS::~TNFSeEnviarLoteRPS() = default;

void TNFSeEnviarLoteRPS::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeRecepcao;
    Layout = L::LayNfseRecepcaoLote;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    Protocolo.clear();
    DataRecebimento = 0;
    m_retornoNFSe.reset();
    m_retEnvLote.reset();
}

void TNFSeEnviarLoteRPS::DefinirServicoEAction()
{
    Servico = QStringLiteral("EnviarLoteRPS");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().Recepcionar);
}

void TNFSeEnviarLoteRPS::DefinirURL()
{
    Layout = L::LayNfseRecepcaoLote;
    TNFSeWebService::DefinirURL();
}

void TNFSeEnviarLoteRPS::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    TNotasFiscais& notas = Notas();
    ZvNFSe().VerificarQuantidadeNotas(50, s("ERRO: Nenhum RPS adicionado ao Lote"));

    CabecalhoStr = env.Recepcionar_CabecalhoStr;
    DadosStr = env.Recepcionar_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoEnviar;
    CarregarParametros(env.Recepcionar_IncluiEncodingCab);

    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};

    TagGrupo = operacoes::Em(Provedor, {P::proIssDSF, P::proCTA})       ? QStringLiteral("ReqEnvioLoteRPS")
               : Provedor == P::proEquiplano                 ? QStringLiteral("enviarLoteRpsEnvio")
               : operacoes::Em(Provedor, {P::proInfisc, P::proInfiscv11}) ? QStringLiteral("envioLote")
               : Provedor == P::proCONAM                     ? QStringLiteral("ws_nfe.PROCESSARPS")
               : Provedor == P::proSP                        ? QStringLiteral("PedidoEnvioLoteRPS")
                                                             : QStringLiteral("EnviarLoteRpsEnvio");
    TagGrupo = Prefixo3 + TagGrupo;

    QString lote = operacoes::Em(Provedor, {P::proIssDSF, P::proCTA})       ? QStringLiteral("Lote")
                   : Provedor == P::proEquiplano                 ? QStringLiteral("lote")
                   : operacoes::Em(Provedor, {P::proInfisc, P::proInfiscv11}) ? QStringLiteral("infNFSe")
                   : Provedor == P::proCONAM                     ? QStringLiteral("Reg20")
                   : Provedor == P::proSP                        ? QString()
                                                                 : QStringLiteral("LoteRps");
    if (!lote.isEmpty() && !operacoes::Em(Provedor, {P::proIssDSF, P::proBetha, P::proBethav2, P::proCTA}))
        lote = Prefixo3 + lote;

    for (int i = 0; i < notas.Count(); ++i) {
        if (g.ConfigAssinar().RPS)
            IncluirRpsAssinado(ZvUtil::Utf8BytesToText(notas[i].XMLAssinado()));
        else
            IncluirRps(ZvUtil::Utf8BytesToText(notas[i].XMLOriginal()));
    }
    DefinirTagsGrupo();

    // The totals of the batch, in the order the notes are listed.
    double dataInicial = notas[0].NFSe().DataEmissao, dataFinal = dataInicial;
    double servicos = 0, deducoes = 0, iss = 0, issRetido = 0, tributos = 0;
    int qtdAliquotas = 0;
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe& n = notas[i].NFSe();
        dataInicial = std::min(dataInicial, n.DataEmissao);
        dataFinal = std::max(dataFinal, n.DataEmissao);
        const TValores& v = n.Servico.Valores;
        servicos += v.ValorServicos.ParaDouble();
        deducoes += v.ValorDeducoes.ParaDouble();
        iss += v.ValorIss.ParaDouble();
        issRetido += v.ValorIssRetido.ParaDouble();
        tributos += v.ValorPis.ParaDouble() + v.ValorCofins.ParaDouble() + v.ValorInss.ParaDouble()
                    + v.ValorIr.ParaDouble() + v.ValorCsll.ParaDouble();
        for (const TDecimal4& a : {v.AliquotaPis, v.AliquotaCofins, v.AliquotaCsll, v.AliquotaInss, v.AliquotaIr})
            if (a.ParaDouble() > 0)
                ++qtdAliquotas;
    }

    PrepararGerador();
    TNFSeG& b = *m_gerar;
    const TNFSe& primeira = notas[0].NFSe();
    b.NumeroLote = NumeroLote;
    b.QtdeNotas = notas.Count();
    b.Notas = vNotas;
    b.Transacao = notas.Transacao;
    b.DataInicial = ZvUtil::DaysToDateTime(dataInicial);
    b.DataFinal = ZvUtil::DaysToDateTime(dataFinal);
    b.ValorTotalServicos = servicos;
    b.ValorTotalDeducoes = deducoes;
    b.NumeroRps = primeira.IdentificacaoRps.Numero;
    b.SerieRps = primeira.IdentificacaoRps.Serie;
    b.OptanteSimples = primeira.OptanteSimplesNacional;
    b.ChaveAcessoPrefeitura = Provedor == P::proCTA ? g.Emitente.WebChaveAcesso : primeira.Prestador.ChaveAcesso;
    if (Provedor == P::proCONAM) {
        b.AliquotaIss = primeira.Servico.Valores.Aliquota.ParaDouble();
        b.QtdTributos = qtdAliquotas;
        b.ValorNota = servicos;
        b.ValorIss = iss;
        b.ValorIssRetido = issRetido;
        b.ValorTotalDeducoes = deducoes;
        b.ValorTotalTributos = tributos;
        b.ExigibilidadeISS = primeira.Servico.ExigibilidadeISS;
        b.DataOptanteSimples = ZvUtil::DaysToDateTime(primeira.DataOptanteSimplesNacional);
    }

    // EL's batch goes as escaped text: its RPS have no context in it.
    if (g.ConfigAssinar().RPS && Provedor != P::proEL) {
        IncluirRpsAssinadosNoLote(notas, [&](const QString& rps) {
            b.Notas = rps;
            return TagI + b.Gera_DadosMsgEnviarLote().remove(operacoes::DeclaracaoUtf8()) + TagF;
        });
        b.Notas = vNotas;
    }
    QByteArray loteEL; // EL's batch travels escaped: its schema is checked on the batch itself
    if (Provedor == P::proEL) {
        QString m = b.Gera_DadosMsgEnviarLote().remove(operacoes::DeclaracaoUtf8());
        loteEL = m.toUtf8();
        // The batch is the text of arquivo: escaped whole, "&" first, so a "&amp;" of a name
        // comes back to the provider as it was written.
        m.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
            .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
            .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
        SetDados(TagI + QStringLiteral("<identificacaoPrestador>") + g.Emitente.CNPJ + QStringLiteral("</identificacaoPrestador>")
                 + QStringLiteral("<hashIdentificador>") + HashIdent + QStringLiteral("</hashIdentificador>")
                 + QStringLiteral("<arquivo>") + m + QStringLiteral("</arquivo>") + TagF);
    } else {
        const QString corpo = b.Gera_DadosMsgEnviarLote();
        SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    }
    m_gerar.reset();

    DadosEnvelope = env.Recepcionar;
    if (Provedor == P::proThema && notas.Count() < 4) {
        DadosEnvelope.replace(QStringLiteral("recepcionarLoteRps"), QStringLiteral("recepcionarLoteRpsLimitado"));
        SoapAction.replace(QStringLiteral("recepcionarLoteRps"), QStringLiteral("recepcionarLoteRpsLimitado"));
    }
    ExigirFuncionalidade(QStringLiteral("Enviar Lote"));
    if (DadosMsg.isEmpty() || DadosEnvelope.isEmpty())
        return;
    DefinirAssinaturaLote(QString());
    DadosMsg = notas.AssinarLote(DadosMsg, TagGrupo, lote, g.ConfigAssinar().Lote, xSignatureNode, xDSIGNSLote,
                                 xIdSignature, DeclaracoesNoEnvelope());
    if (Provedor != P::proSP)
        DadosMsg.replace(" xmlns=\"\"", "");
    if (g.ConfigSchemas().Validar)
        notas.ValidarLote(loteEL.isEmpty() ? DadosMsg : loteEL, ArquivoSchema(g.ConfigSchemas().ServicoEnviar));
    AjustarDeclaracaoXml(env.Recepcionar_IncluiEncodingDados);
    const QString tamanho = ErroTamanhoDadosMsg(Dados().size());
    if (!tamanho.isEmpty())
        LevantarErro(tamanho);
}

bool TNFSeEnviarLoteRPS::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    m_retEnvLote = std::make_unique<TretEnvLote>();
    TretEnvLote& r = *m_retEnvLote;
    r.Leitor.Arquivo = ZvUtil::TextToAnsiBytes(ZvUtil::Utf8BytesToText(RetWS));
    r.Provedor = Provedor;
    r.LerXml();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().Recepcionar));

    DataRecebimento = r.InfRec.DataRecebimento;
    Protocolo = r.InfRec.Protocolo;
    if (!r.InfRec.NumeroLote.isEmpty())
        NumeroLote = r.InfRec.NumeroLote;
    Msg.clear();
    aMsg.clear();
    const QString q = QStringLiteral("\r\n");
    if (!Protocolo.isEmpty()) {
        for (int i = 0; i < Notas().Count(); ++i) {
            TNFSe& n = Notas()[i].NFSe();
            n.Protocolo = Protocolo;
            n.dhRecebimento = DataRecebimento;
            if (i < r.InfRec.ListaChaveNFeRPS.Count()) {
                const TChaveNFeRPS& ch = r.InfRec.ListaChaveNFeRPS[i].ChaveNFeRPS;
                if (operacoes::Em(Provedor, {P::proGoverna, P::proSP, P::proCTA}))
                    n.Numero = ch.Numero;
                if (operacoes::Em(Provedor, {P::proSP, P::proCTA})) {
                    n.CodigoVerificacao = ch.CodigoVerificacao;
                    n.NumeroLote = r.InfRec.NumeroLote;
                }
            }
        }
        aMsg = s("Método........ : ") + LayOutToDisplayName(Layout) + q + s("Numero do Lote : ") + r.InfRec.NumeroLote + q
               + s("Recebimento... : ") + operacoes::DataHoraTexto(DataRecebimento) + q + s("Protocolo..... : ") + Protocolo + q
               + s("Provedor...... : ") + g.xProvedor() + q;
    }
    bool resultado = Provedor == P::proSP ? r.InfRec.Sucesso.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                          : !r.InfRec.Protocolo.isEmpty();
    for (int i = 0; i < r.InfRec.MsgRetorno.Count(); ++i) {
        const auto& m = r.InfRec.MsgRetorno[i];
        if (m.Codigo == QLatin1String("L000") || m.Codigo == QLatin1String("A0000"))
            continue;
        AcrescentarMensagem(m.Codigo, m.Mensagem, m.Correcao);
        if (Provedor == P::proDBSeller)
            resultado = false;
    }
    // A reply of no known form (an HTML page, an empty body) says so, naming provider and operation.
    if (!resultado && Msg.isEmpty() && !r.MsgErro.isEmpty())
        Msg = r.MsgErro + q;
    return resultado;
}

// ------------------------------------------------------------------ TNFSeGerarLoteRPS

TNFSeGerarLoteRPS::TNFSeGerarLoteRPS(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeEnviarLoteRPS(owner, notas)
{
    TNFSeGerarLoteRPS::Clear();
}

void TNFSeGerarLoteRPS::Clear()
{
    TNFSeEnviarLoteRPS::Clear();
    ArqEnv = QStringLiteral("lot-rps");
    ArqResp.clear();
}

void TNFSeGerarLoteRPS::DefinirDadosMsg()
{
    NumeroLote = NumeroLoteGerar;
    TNFSeEnviarLoteRPS::DefinirDadosMsg();
}

bool TNFSeGerarLoteRPS::TratarResposta()
{
    Msg.clear();
    aMsg.clear();
    if (Notas().Count() > 0)
        Notas()[0].NFSe().NomeArq = ConfiguracoesNFSe().Arquivos().GetPathSalvar() + ZvUtil::OnlyAlphaNumeric(PrefixoArquivo())
                                    + QStringLiteral("-lot-rps.xml");
    return true;
}

void TNFSeGerarLoteRPS::GravarEnvio()
{
    // The built batch is what this operation is for: it is always saved (the secrets masked).
    GravarArquivo(QString(), PrefixoArquivo(), ArqEnv + QStringLiteral(".xml"), DadosMsg);
}

bool TNFSeGerarLoteRPS::Executar()
{
    PrepararServico();
    try {
        DefinirDadosMsg();
        MontarEnvelopeSoap();
        GravarEnvio();
        TratarResposta();
    } catch (...) {
        FinalizarServico();
        throw;
    }
    FinalizarServico();
    return true;
}

// ------------------------------------------------------------------ TNFSeEnviarSincrono

TNFSeEnviarSincrono::TNFSeEnviarSincrono(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeWebService(owner, &notas)
{
    TNFSeEnviarSincrono::Clear();
}

TNFSeEnviarSincrono::~TNFSeEnviarSincrono() = default;

void TNFSeEnviarSincrono::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeRecepcao;
    Layout = L::LayNfseRecepcaoLoteSincrono;
    ArqEnv = QStringLiteral("env-lotS");
    ArqResp = QStringLiteral("recS");
    Protocolo.clear();
    DataRecebimento = 0;
    m_retornoNFSe.reset();
    m_retEnvLote.reset();
}

void TNFSeEnviarSincrono::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeEnviarSincrono");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().RecSincrono);
}

void TNFSeEnviarSincrono::DefinirURL()
{
    Layout = L::LayNfseRecepcaoLoteSincrono;
    TNFSeWebService::DefinirURL();
}

void TNFSeEnviarSincrono::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    TNotasFiscais& notas = Notas();
    ZvNFSe().VerificarQuantidadeNotas(50, s("ERRO: Nenhum RPS adicionado ao Lote"));

    CabecalhoStr = env.RecSincrono_CabecalhoStr;
    DadosStr = env.RecSincrono_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoEnviarSincrono;
    CarregarParametros(env.RecSincrono_IncluiEncodingCab);
    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};

    QString lote = Provedor == P::proIssDSF ? QStringLiteral("Lote") : QStringLiteral("LoteRps");
    if (!operacoes::Em(Provedor, {P::proIssDSF, P::proBetha, P::proBethav2}))
        lote = Prefixo3 + lote;
    for (int i = 0; i < notas.Count(); ++i) {
        if (g.ConfigAssinar().RPS)
            IncluirRpsAssinado(ZvUtil::Utf8BytesToText(notas[i].XMLAssinado()));
        else
            IncluirRps(ZvUtil::Utf8BytesToText(notas[i].XMLOriginal()));
    }
    DefinirTagsGrupo();
    PrepararGerador();
    TNFSeG& b = *m_gerar;
    b.NumeroLote = NumeroLote;
    b.QtdeNotas = notas.Count();
    b.Notas = vNotas;
    if (g.ConfigAssinar().RPS) {
        IncluirRpsAssinadosNoLote(notas, [&](const QString& rps) {
            b.Notas = rps;
            return TagI + b.Gera_DadosMsgEnviarSincrono().remove(operacoes::DeclaracaoUtf8()) + TagF;
        });
        b.Notas = vNotas;
    }
    const QString corpo = b.Gera_DadosMsgEnviarSincrono();
    SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    m_gerar.reset();

    DadosEnvelope = env.RecSincrono;
    ExigirFuncionalidade(QStringLiteral("Enviar Sincrono"));
    if (DadosMsg.isEmpty() || DadosEnvelope.isEmpty())
        return;
    DefinirAssinaturaLote(QStringLiteral("Sincrono"));
    DadosMsg = notas.AssinarLote(DadosMsg, Prefixo3 + QStringLiteral("EnviarLoteRpsSincronoEnvio"), lote,
                                 g.ConfigAssinar().Lote, xSignatureNode, xDSIGNSLote, xIdSignature,
                                 DeclaracoesNoEnvelope());
    if (g.ConfigSchemas().Validar)
        notas.ValidarLote(DadosMsg,
                          ArquivoSchema(g.ConfigSchemas().ServicoEnviarSincrono));
    AjustarDeclaracaoXml(env.RecSincrono_IncluiEncodingDados);
    const QString tamanho = ErroTamanhoDadosMsg(Dados().size());
    if (!tamanho.isEmpty())
        LevantarErro(tamanho);
}

bool TNFSeEnviarSincrono::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    m_retEnvLote = std::make_unique<TretEnvLote>();
    TretEnvLote& r = *m_retEnvLote;
    r.Leitor.Arquivo = ZvUtil::TextToAnsiBytes(ZvUtil::Utf8BytesToText(RetWS));
    r.Provedor = Provedor;
    r.LerXml();

    // The notes the reply carries, merged into the list: only a note read makes the send an
    // issue. A protocol alone, with the provider's messages, leaves the RPS as sent.
    const bool notaLida = ProcessarListaNFSe();
    const int notasLidas = RetornoNFSe() ? RetornoNFSe()->ListaNFSe.CompNFSe.Count() : 0;
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().RecSincrono));

    DataRecebimento = r.InfRec.DataRecebimento;
    if (!r.InfRec.Protocolo.isEmpty())
        Protocolo = r.InfRec.Protocolo;
    if (!r.InfRec.NumeroLote.isEmpty())
        NumeroLote = r.InfRec.NumeroLote;
    const QString q = QStringLiteral("\r\n");
    Msg.clear();
    aMsg.clear();
    if (!Protocolo.isEmpty())
        for (int i = 0; i < Notas().Count(); ++i) {
            Notas()[i].NFSe().Protocolo = Protocolo;
            Notas()[i].NFSe().dhRecebimento = DataRecebimento;
        }
    aMsg = s("Método........ : ") + LayOutToDisplayName(Layout) + q + s("Numero do Lote : ") + NumeroLote + q
           + s("Recebimento... : ") + operacoes::DataHoraTexto(DataRecebimento) + q + s("Protocolo..... : ") + Protocolo + q
           + s("Provedor...... : ") + g.xProvedor() + q;
    for (int i = 0; i < r.InfRec.MsgRetorno.Count(); ++i) {
        const auto& m = r.InfRec.MsgRetorno[i];
        AcrescentarMensagem(m.Codigo, m.Mensagem, m.Correcao);
    }
    const bool emitida = !Protocolo.isEmpty() && notaLida && notasLidas > 0;
    if (!emitida && Msg.isEmpty())
        Msg = (r.MsgErro.isEmpty() ? s("O provedor %1 não devolveu nenhuma NFS-e ao envio síncrono do lote %2.")
                                         .arg(g.xProvedor(), NumeroLote)
                                   : r.MsgErro)
              + q;
    return emitida;
}

// ------------------------------------------------------------------ TNFSeGerarNFSe

TNFSeGerarNFSe::TNFSeGerarNFSe(TZvNFSe& owner, TNotasFiscais& notas) : TNFSeWebService(owner, &notas)
{
    TNFSeGerarNFSe::Clear();
}

void TNFSeGerarNFSe::Clear()
{
    TNFSeWebService::Clear();
    Status = TStatusZvNFSe::stNFSeRecepcao;
    Layout = L::LayNfseGerar;
    ArqEnv = QStringLiteral("ger-nfse");
    ArqResp = QStringLiteral("lista-nfse");
    Protocolo.clear();
    Situacao.clear();
    m_retornoNFSe.reset();
}

void TNFSeGerarNFSe::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeGerarNFSe");
    SoapAction = AcaoComNomeURL(ConfiguracoesNFSe().Geral().ConfigSoapAction().Gerar);
}

void TNFSeGerarNFSe::DefinirURL()
{
    Layout = L::LayNfseGerar;
    TNFSeWebService::DefinirURL();
}

void TNFSeGerarNFSe::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const TConfigEnvelope& env = g.ConfigEnvelope();
    TNotasFiscais& notas = Notas();
    const int n = notas.Count();
    ZvNFSe().VerificarQuantidadeNotas(operacoes::Em(Provedor, {P::proWebISS, P::proWebISSv2, P::proBHISS}) ? 3 : 1,
                                      s("ERRO: Nenhum RPS adicionado ao componente"));

    CabecalhoStr = env.Gerar_CabecalhoStr;
    DadosStr = env.Gerar_DadosStr;
    xsdServico = g.ConfigSchemas().ServicoGerar;
    CarregarParametros(env.Gerar_IncluiEncodingCab);
    m_gerar = std::make_unique<TNFSeG>();
    operacoes::TLiberaGerador<std::unique_ptr<TNFSeG>> libera{m_gerar};

    TagGrupo = Prefixo3 + (Provedor == P::proSimplISS      ? QStringLiteral("GerarNovaNfseEnvio")
                           : Provedor == P::proEgoverneISS ? QStringLiteral("request")
                           : Provedor == P::proSP          ? QStringLiteral("PedidoEnvioRPS")
                                                           : QStringLiteral("GerarNfseEnvio"));
    QString assinado = Provedor == P::proBHISS         ? QStringLiteral("LoteRps")
                       : Provedor == P::proEgoverneISS ? QStringLiteral("rgm:NotaFiscal")
                       : Provedor == P::proSP          ? QString()
                                                       : QStringLiteral("Rps");
    if (!assinado.isEmpty() && Provedor != P::proEgoverneISS)
        assinado = Prefixo3 + assinado;
    for (int i = 0; i < n; ++i) {
        if (g.ConfigAssinar().RPS || g.ConfigAssinar().RpsGerar)
            IncluirRpsAssinado(ZvUtil::Utf8BytesToText(notas[i].XMLAssinado()));
        else
            IncluirRps(ZvUtil::Utf8BytesToText(notas[i].XMLOriginal()));
    }
    DefinirTagsGrupo();
    PrepararGerador();
    TNFSeG& b = *m_gerar;
    b.NumeroRps = NumeroRps;
    b.NumeroLote = NumeroLote;
    b.QtdeNotas = n;
    b.Notas = vNotas;
    if (g.ConfigAssinar().RPS || g.ConfigAssinar().RpsGerar) {
        IncluirRpsAssinadosNoLote(notas, [&](const QString& rps) {
            b.Notas = rps;
            return TagI + b.Gera_DadosMsgGerarNFSe().remove(operacoes::DeclaracaoUtf8()) + TagF;
        });
        b.Notas = vNotas;
    }
    const QString corpo = b.Gera_DadosMsgGerarNFSe();
    SetDados(corpo.isEmpty() ? QString() : TagI + corpo + TagF);
    m_gerar.reset();

    DadosEnvelope = env.Gerar;
    ExigirFuncionalidade(QStringLiteral("Gerar NFSe"));
    if (DadosMsg.isEmpty() || DadosEnvelope.isEmpty())
        return;
    DefinirAssinaturaLote(QString());
    QString documento = TagGrupo;
    if (operacoes::Em(Provedor, {P::proPublica, P::proBethav2}))
        documento = Prefixo3 + QStringLiteral("Rps></GerarNfseEnvio");
    DadosMsg = notas.AssinarLote(DadosMsg, documento, assinado, g.ConfigAssinar().LoteGerar, xSignatureNode,
                                 xDSIGNSLote, xIdSignature, DeclaracoesNoEnvelope());
    if (g.ConfigSchemas().Validar)
        notas.ValidarLote(DadosMsg, ArquivoSchema(g.ConfigSchemas().ServicoGerar));
    AjustarDeclaracaoXml(env.Gerar_IncluiEncodingDados);
}

bool TNFSeGerarNFSe::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    Msg.clear();
    aMsg.clear();
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg));
    RetWS = ZvUtil::TextToUtf8Bytes(ExtrairGrupo(g.ConfigGrupoMsgRet().Gerar));
    return ProcessarListaNFSe();
}

} // namespace zvnfs
