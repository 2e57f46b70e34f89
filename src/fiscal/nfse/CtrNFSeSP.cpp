#include "fiscal/nfse/CtrNFSeSP.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "ui/Email.h"
#include "fiscal/nfse/NFse_SP.h"
#include "fiscal/nfse/PrepNFSeSP.h"

namespace {
const TColunaCtrNFSe kColunasSP[] = {{"CM_COD_OS", "OS"},         {"CM_SER_IE", "Série"},        {"CM_NUM_RPS", "RPS"},
                                     {"CM_DAT_EMI", "Emissão"},   {"CM_RAZ_SOC", "Destinatário"}, {"CM_VAL_SV", "Valor", 0, 2},
                                     {"CM_NUM_NFE", "NFS-e"},     {"CM_COD_VRF", "Cód. Verificação"}, {"Situacao", "Situação"}};
} // namespace

// The taker's name searched in any case.
const TListaNFSe kListaNFSeSP = {.sTabela = "TAB_CAD_NFSE",
                                 .sChave = "CM_COD_RPS_NFSE",
                                 .sColunaNome = "UPPER(COALESCE(CM_RAZ_SOC, ''))",
                                 .sOrdem = "CM_DAT_EMI DESC, CM_COD_RPS_NFSE DESC",
                                 .sTabelaCfg = "TAB_CFG_NFSE",
                                 .sJanelaCfg = "TFrmConfigNFSESP",
                                 .sLogStatus = "ALTEROU STATUS NFSE SP PARA:",
                                 .sColunaSitu = "CM_STA_TUS",
                                 .pColunas = kColunasSP,
                                 .iColunas = int(std::size(kColunasSP)),
                                 .codigos = CodigosRps::kSaoPaulo,
                                 .iSituacoesAdm = 0,
                                 .bSemDiaEmTodos = true};

TCtrNFSeSP::TCtrNFSeSP(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens)
{
    AbrePagina = [this](const QString& sURL) { Janelas::AbreModal(s("TFrmImpNFSE"), m_p, nullptr, {{"sURL", sURL}}); };
}

TCtrNFSeSP::~TCtrNFSeSP() = default;

IMensagens& TCtrNFSeSP::msg() { return m_msg ? *m_msg : m_p.Mensagens(); }

std::unique_ptr<TPrepNFSeSP> TCtrNFSeSP::prep(int iCodRps)
{
    auto p = std::make_unique<TPrepNFSeSP>(m_p, m_janelas, m_msg);
    p->AbrePagina = AbrePagina;
    if (iCodRps <= 0 || !p->Carrega(iCodRps)) {
        msg().Aviso(s("Nessessário selecionar uma nota na grade."), kAviso);
        return nullptr;
    }
    p->iCodOs = p->Campo(s("CM_COD_OS")).toInt();
    p->iCodCli = p->Campo(s("CM_COD_CLI")).toInt();
    return p;
}

std::unique_ptr<TPrepNFSeSP> TCtrNFSeSP::emitida(int iCodRps, const QString& sAviso)
{
    auto p = prep(iCodRps);
    if (p && p->Texto(s("CM_STA_TUS")) != TabelasRpsNFSe::kSaoPaulo.Codigo(TSituacaoRps::Emitido)) {
        msg().Aviso(sAviso, kAviso);
        return nullptr;
    }
    return p;
}

bool TCtrNFSeSP::Consulta(int iCodRps)
{
    auto p = prep(iCodRps);
    if (!p)
        return false;
    const QString sSit = p->Texto(s("CM_STA_TUS"));
    const bool bEnviada = sSit == TabelasRpsNFSe::kSaoPaulo.Codigo(TSituacaoRps::Enviado);
    if (!bEnviada && sSit != TabelasRpsNFSe::kSaoPaulo.Codigo(TSituacaoRps::Emitido)) {
        msg().Aviso(s("Função disponível apenas para NFS-e já enviadas/emitidas."), kAviso);
        return false;
    }
    if (!p->Cliente().CarregaCertificado()) {
        msg().Aviso(p->Cliente().Erro(), kAviso);
        return false;
    }
    // An issued row keeps what it has: the consult only shows its page again.
    if (!p->ConsultaNaCidade(s("Não foi possível consultar a NFS-e. Tente emitir novamente."), bEnviada))
        return false;
    p->MostraPagina(false);
    return true;
}

bool TCtrNFSeSP::Cancela(int iCodRps)
{
    auto p = emitida(iCodRps, s("Função disponível apenas para NFS-e já emitidas."));
    if (!p)
        return false;
    if (!msg().Pergunta(s("Deseja cancelar essa NFS-e?"), kPergunta))
        return false;
    if (!p->Cliente().CarregaCertificado()) {
        msg().Aviso(p->Cliente().Erro(), kAviso);
        return false;
    }
    if (!p->Cliente().CancelaNFE(p->Texto(s("CM_NUM_NFE")), p->Texto(s("CM_COD_VRF"))))
        return false;
    MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kSaoPaulo, iCodRps, TTransicaoRpsNFSe::Cancelamento);
    return true;
}

bool TCtrNFSeSP::Imprime(int iCodRps, bool bNavegador)
{
    auto p = emitida(iCodRps, s("Função disponível apenas para NFS-e emitidas."));
    if (!p)
        return false;
    return p->Imprimir(bNavegador);
}

bool TCtrNFSeSP::EnviaEmail(int iCodRps, const QString& sPara)
{
    auto p = emitida(iCodRps, s("Função disponível apenas para NFS-e emitidas."));
    if (!p)
        return false;
    if (p->Texto(s("CM_NUM_NFE")).isEmpty() || p->Texto(s("CM_COD_VRF")).isEmpty()) {
        p->iCodOs = -1; // the order's number is not touched from the list
        if (!p->ConsultaNaCidade(s("Não foi possível consultar a NFS-e. Tente enviar novamente.")))
            return false;
    }
    TEmail& email = TEmail::De(m_p);
    email.Memo2 = QStringList{s("Olá,"), s("Segue o link para visualização/impressão da NFS-e (Nota fiscal de serviços)"),
                              s("LINK:") + p->EnderecoImpressao(), QString(), QString(), QString(), s("Att.")}
                      .join(QLatin1Char('\n'));
    return email.EnviaEmail(sPara, s("Nota fiscal de serviço"), QString());
}
