#include "fiscal/nfse/CtrNFSeSigCorp.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/CtrNFSeBetha.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/SigCorpNFSe.h"
#include "ui/Email.h"

namespace {

const TColunaCtrNFSe kColunasSigCorp[] = {{"CM_DAT_EMI", "Emissão", 13},  {"CM_RAZ_SOC", "Destinatário", 46},
                                          {"CM_NUM_NFSE", "Nº NFS-e", 8}, {"CM_VAL_NF", "Valor R$", 8, 2},
                                          {"Situacao", "Situação", 15},   {"CM_HASH_NFSE", "Autenticidade", 25}};

} // namespace

const TListaNFSe kListaNFSeSigCorp = {"TAB_RPS_SIGCORP",    "CM_COD_RPS_SIGCORP",   "CM_RAZ_SOC",
                                      "CM_DAT_EMI DESC",    "TAB_CFG_NFSE_SIGCORP", "TFrmCfgNFSeSigCorp",
                                      "ALTEROU STATUS NFSE SIGCORP PARA:", "CM_STA_TUS", kColunasSigCorp,
                                      int(std::size(kColunasSigCorp)), kTelaAlteraSituacaoNFSe};

TCtrNFSeSigCorp::TCtrNFSeSigCorp(TDMPrincipal& principal, TCtrNFSe& ctr, IJanelasNFSeZv& janelas)
    : m_p(principal), m_ctr(ctr), m_janelas(janelas)
{
    CriaCliente();
}

TCtrNFSeSigCorp::~TCtrNFSeSigCorp() = default;

void TCtrNFSeSigCorp::CriaCliente()
{
    auto c = std::make_unique<TFrmNFse_SigCorp>(m_p, m_janelas);
    c->CarregaConfiguracoes();
    if (m_cliente)
        c->MostraPagina = m_cliente->MostraPagina;
    m_cliente = std::move(c);
}

QString TCtrNFSeSigCorp::estado(int iCodRps) const
{
    return m_ctr.Linha(iCodRps).value(s("CM_STA_TUS")).toString().trimmed();
}

bool TCtrNFSeSigCorp::defineEstado(int iCodRps, TTransicaoRpsNFSe t)
{
    // True only when the state changed.
    TMudancaRpsNFSe m = MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSigCorp, t);
    m.sCondicao = (m.sCondicao.isEmpty() ? QString() : m.sCondicao + s(" AND ")) + s("COALESCE(CM_STA_TUS, '') <> ?");
    m.valoresCondicao << m.sPara;
    return MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kSigCorp, iCodRps, m);
}

void TCtrNFSeSigCorp::Imprime(int iCodRps)
{
    const QVariantMap l = m_ctr.Linha(iCodRps);
    if (l.value(s("CM_STA_TUS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_p.Mensagens().Aviso(s("Só é possível imprimir uma NFS-e emitida."), kAviso);
        return;
    }
    m_cliente->ImprimeEscolhendo(l.value(s("CM_URL_NFSE")).toString());
}

bool TCtrNFSeSigCorp::Consulta(int iCodRps)
{
    IMensagens& msg = m_p.Mensagens();
    if (!EmitenteNFSe::Confere(m_p, m_ctr.PedeTexto, EmitenteNFSe::TTexto::Preparacao))
        return false;
    const QVariantMap l = m_ctr.Linha(iCodRps);
    if (l.value(s("CM_NUM_NFSE")).toInt() <= 0) {
        msg.Aviso(s("Essa NFS-e não consta como transmitida. Só é possível consultar uma NFS-e transmitida (com número)."), kAviso);
        return false;
    }
    m_cliente->iCodRps = iCodRps;
    const QString r = m_cliente->ConsultaNFSe(l.value(s("CM_NUM_NFSE")).toString());
    if (r == QLatin1String("Ativa") && defineEstado(iCodRps, TTransicaoRpsNFSe::AtivaNaCidade))
        msg.Aviso(s("NFS-e - alterada para emitida."), kAviso);
    else if (r == QLatin1String("Cancelada") && defineEstado(iCodRps, TTransicaoRpsNFSe::Cancelamento))
        msg.Aviso(s("NFS-e - alterada para cancelada."), kAviso);
    // The list is shown again in every case: a row changed here shows its new state.
    return true;
}

bool TCtrNFSeSigCorp::Cancela(int iCodRps)
{
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap l = m_ctr.Linha(iCodRps);
    if (l.value(s("CM_STA_TUS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        msg.Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja cancelar essa NFS-e?"), kPergunta))
        return false;
    QString sMotivo;
    if (!m_ctr.PedeTexto || !m_ctr.PedeTexto(s("Informe o motivo"), s("Informe o motivo"), sMotivo) || sMotivo.trimmed().isEmpty()) {
        msg.Aviso(s("O motivo deve ser informado."), kAviso);
        return true;
    }
    const QVariantMap cli = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT CM_MAIL_CLI, CM_MAIL_SPED FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                               {l.value(s("CM_COD_CLI"))});
    QString sEmail = cli.value(s("CM_MAIL_CLI")).toString().trimmed();
    if (sEmail.isEmpty())
        sEmail = cli.value(s("CM_MAIL_SPED")).toString().trimmed();
    if (!TEmail::EmailValido(sEmail))
        sEmail.clear();
    if (sEmail.isEmpty()) {
        msg.Aviso(s("Nenhum e-mail informado no cadastro do cliente. Necessário informar um e-mail para enviar a notificação de "
                    "cancelamento."),
                  kAviso);
        if (!msg.Pergunta(s("Deseja informar um e-mail manualmente?"), kAviso))
            return false;
        if (!m_ctr.PedeTexto || !m_ctr.PedeTexto(s("Informe o e-mail"), s("Informe o e-mail"), sEmail))
            sEmail.clear();
        sEmail = sEmail.trimmed().toLower();
        if (!TEmail::EmailValido(sEmail)) {
            msg.Aviso(s("O e-mail informado está incorreto. Tente novamente."), kAviso);
            return false;
        }
    }
    m_cliente->iCodRps = iCodRps;
    const bool ok = m_cliente->CancelarNFSe(l.value(s("CM_NUM_NFSE")).toString(), sMotivo, sEmail);
    msg.Aviso(ok ? s("A NFS-e foi cancelada com sucesso.") : s("FALHA: A NFS-e NÃO foi cancelada."), kAviso);
    return true;
}
