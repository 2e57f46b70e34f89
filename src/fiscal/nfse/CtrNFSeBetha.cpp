#include "fiscal/nfse/CtrNFSeBetha.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/BethaNFSe.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

namespace {

const TColunaCtrNFSe kColunasBetha[] = {
    {"CM_DAT_EMI", "Emissão", 13},     {"CM_RAZ_SOC", "Destinatário", 46}, {"CM_SER_IE", "Série", 7},
    {"CM_NUM_RPS", "Nº RPS", 6},       {"CM_NUM_NFSE", "Nº NFS-e", 8},     {"CM_VAL_SV", "Total Serviços", 11, 2},
    {"Situacao", "Situação", 15},      {"CM_NUM_PROT", "Protocolo", 22}};

} // namespace

const TListaNFSe kListaNFSeBetha = {"TAB_RPS_BETHA",      "CM_COD_RPS_BETHA", "CM_RAZ_SOC",
                                    "CM_DAT_EMI DESC",    "TAB_CFG_NFSE_BETHA", "TFrmCfgNFSeBetha",
                                    "ALTEROU STATUS NFSE BETHA PARA:", "CM_SITU_RPS", kColunasBetha,
                                    int(std::size(kColunasBetha)), kTelaAlteraSituacaoNFSe};
const TListaNFSe kListaNFSeGinfes = {"TAB_RPS_BETHA",      "CM_COD_RPS_BETHA", "CM_RAZ_SOC",
                                     "CM_DAT_EMI DESC",    "TAB_CFG_NFSE_BETHA", "TFrmCfgNFSeGinfes",
                                     "ALTEROU STATUS NFSE GINFES PARA:", "CM_SITU_RPS", kColunasBetha,
                                     int(std::size(kColunasBetha)), kTelaAlteraSituacaoNFSe};

TCtrNFSeBetha::TCtrNFSeBetha(TDMPrincipal& principal, TCtrNFSe& ctr, IJanelasNFSeZv& janelas, bool bGinfes)
    : m_p(principal), m_ctr(ctr),
      m_cliente(bGinfes ? std::make_unique<TFrmNFse_Ginfes>(principal, janelas) : std::make_unique<TFrmNFse_Betha>(principal, janelas))
{
    m_cliente->bPrepNFSE = false;
}

TCtrNFSeBetha::~TCtrNFSeBetha() = default;

bool TCtrNFSeBetha::Abertura()
{
    m_bPronto = false;
    if (!m_ctr.Abertura())
        return false;
    m_cliente->CarregaConfiguracoes();
    m_cliente->bPrepNFSE = false;
    m_bPronto = true;
    return true;
}

QString TCtrNFSeBetha::situacao(int iCodRps) const
{
    return m_ctr.Linha(iCodRps).value(s("CM_SITU_RPS")).toString().trimmed();
}

// The row for a call of the client: its results go to that row. A list opened without a client
// (its checks stopped, or the settings window was left) runs the opening again first.
bool TCtrNFSeBetha::prepara(int iCodRps, QVariantMap& linha)
{
    linha = m_ctr.Linha(iCodRps);
    if (linha.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhuma nota selecionada na grade."), kAviso);
        return false;
    }
    if (!m_bPronto && !Abertura())
        return false;
    m_cliente->iCodRps = iCodRps;
    return true;
}

void TCtrNFSeBetha::Imprime(int iCodRps)
{
    const QVariantMap l = m_ctr.Linha(iCodRps);
    if (l.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_p.Mensagens().Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    m_cliente->ChamaImpressao(l.value(s("CM_URL_NFSE")).toString());
}

QString TCtrNFSeBetha::consultaRps(int iCodRps)
{
    const QVariantMap l = m_ctr.Linha(iCodRps);
    m_cliente->iCodRps = iCodRps;
    return m_cliente->ConsultarNFSeRPS(l.value(s("CM_NUM_RPS")).toString().trimmed(), l.value(s("CM_SER_IE")).toString().trimmed(),
                                       l.value(s("CM_TIP_RPS")).toString().trimmed());
}

void TCtrNFSeBetha::ofereceImpressao(int iCodRps)
{
    if (m_p.Mensagens().Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
        m_cliente->ChamaImpressao(m_ctr.Linha(iCodRps).value(s("CM_URL_NFSE")).toString());
}

void TCtrNFSeBetha::voltaPreparado(int iCodRps)
{
    // Only a row still sent: another station may have issued it meanwhile.
    MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kBetha, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kBetha, TTransicaoRpsNFSe::Devolucao));
}

bool TCtrNFSeBetha::Consulta(int iCodRps)
{
    IMensagens& msg = m_p.Mensagens();
    QVariantMap linha;
    if (!EmitenteNFSe::Confere(m_p, m_ctr.PedeTexto, EmitenteNFSe::TTexto::Preparacao))
        return false;
    if (!prepara(iCodRps, linha))
        return true;
    const QString em = Codigo(TSituacaoRps::Emitido), ca = Codigo(TSituacaoRps::Cancelado), ev = Codigo(TSituacaoRps::Enviado),
                  pr = Codigo(TSituacaoRps::Preparado);
    // Each step reads the state again: what one step stores, the next one sees.
    if (situacao(iCodRps) == ca && msg.Pergunta(s("Essa NFS-e está cancelada. Deseja consultar a situação novamente??"), kPergunta)
        && consultaRps(iCodRps) == em)
        ofereceImpressao(iCodRps);
    if (situacao(iCodRps) == em && consultaRps(iCodRps) == em)
        ofereceImpressao(iCodRps);
    if (situacao(iCodRps) == ev) {
        const QString prot = m_ctr.Linha(iCodRps).value(s("CM_NUM_PROT")).toString().trimmed();
        // A send whose reply was lost has no protocol: only its RPS can be asked about.
        QString lote = prot.isEmpty() ? s("0") : m_cliente->ConsultarLote(prot);
        if (lote == QLatin1String("0") && msg.Pergunta(s("Deseja consultar a NFS-e com base no RPS?"), kPergunta))
            lote = consultaRps(iCodRps);
        if (lote == QLatin1String("1")) {
            voltaPreparado(iCodRps);
            msg.Aviso(s("Lote voltou a ficar preparado. Envie novamente."), kAviso);
        } else if (lote == QLatin1String("2"))
            msg.Aviso(s("Lote em processamento. Aguarde alguns instantes e clique em emitir novamente."), kAviso);
        else if (lote == QLatin1String("3")) {
            voltaPreparado(iCodRps);
            msg.Aviso(s("Lote possui erros. Corrigir e enviar novamente."), kAviso);
        } else if (lote == QLatin1String("4"))
            lote = consultaRps(iCodRps);
        if (lote == em)
            ofereceImpressao(iCodRps);
    }
    if (situacao(iCodRps) == pr)
        msg.Aviso(s("Esse RPS está preparado. Necessário acessar a Ordem de serviço referente e emitir a NFS-e"), kAviso);
    return true;
}

void TCtrNFSeBetha::Cancela(int iCodRps)
{
    IMensagens& msg = m_p.Mensagens();
    if (situacao(iCodRps) != Codigo(TSituacaoRps::Emitido)) {
        msg.Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    if (!msg.Pergunta(s("Deseja cancelar essa NFS-e?"), kPergunta))
        return;
    QVariantMap linha;
    if (!prepara(iCodRps, linha))
        return;
    m_cliente->CancelarNFSe(linha.value(s("CM_NUM_NFSE")).toString().trimmed(), linha.value(s("CM_NUM_RPS")).toString().trimmed());
}
