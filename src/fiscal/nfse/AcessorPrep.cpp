#include "fiscal/nfse/AcessorPrep.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/BethaPrep.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/IpmPrep.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"

namespace FamiliaAcessor {

const TCfgFamiliaNFSe kCfg = {"TAB_CFG_NFSE_ACESSOR",
                              {QStringLiteral("CM_CNPJ"), QStringLiteral("CM_SENHA"), QStringLiteral("CM_SER_IE"), QStringLiteral("CM_TIP_RPS"),
                               QStringLiteral("CM_NAT_OPE"), QStringLiteral("CM_ISS_RET"), QStringLiteral("CM_CAD_ECO"),
                               QStringLiteral("CM_COD_ATI_VID"), QStringLiteral("CM_ITEM_LIST_SV"), QStringLiteral("CM_ALQ_PIS"),
                               QStringLiteral("CM_ALQ_COFINS"), QStringLiteral("CM_ALQ_INSS"), QStringLiteral("CM_ALQ_IR"), QStringLiteral("CM_ALQ_CSLL"),
                               QStringLiteral("CM_ALQ_ISS")},
                              {}};

const TRpsFamiliaNFSe kRps = {TabelasRpsNFSe::kAcessor,
                              "TAB_CFG_NFSE_ACESSOR",
                              {QStringLiteral("CM_SER_IE"),           QStringLiteral("CM_TIP_RPS"),         QStringLiteral("CM_NAT_OPE"),
                               QStringLiteral("CM_COD_ATI_VID"),      QStringLiteral("CM_ITEM_LIST_SV"),    QStringLiteral("CM_COD_MUN"),
                               QStringLiteral("CM_DISCR_SV"),         QStringLiteral("CM_ISS_RET"),         QStringLiteral("CM_VAL_SV"),
                               QStringLiteral("CM_VAL_DEDU"),         QStringLiteral("CM_VAL_PIS"),         QStringLiteral("CM_VAL_COFINS"),
                               QStringLiteral("CM_VAL_INSS"),         QStringLiteral("CM_VAL_IR"),          QStringLiteral("CM_VAL_CSLL"),
                               QStringLiteral("CM_VAL_ISS"),          QStringLiteral("CM_VAL_ISS_RET"),     QStringLiteral("CM_VAL_OUTRAS_RET"),
                               QStringLiteral("CM_VAL_DES_COND"),     QStringLiteral("CM_VAL_DES_INCOND"),  QStringLiteral("CM_BC_CALC"),
                               QStringLiteral("CM_ALQ_SV"),           QStringLiteral("CM_VAL_LIQ_NFSE"),    QStringLiteral("CM_SV_PREST_MUN"),
                               QStringLiteral("CM_SV_FORA_UF"),       QStringLiteral("CM_SV_FORA_COD_MUN"), QStringLiteral("CM_SV_FORA_COD_PAIS")},
                              false};

} // namespace FamiliaAcessor

TPrepNFSeAcessor::TPrepNFSeAcessor(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : TPrepNFSeFamilia(principal, FamiliaAcessor::kRps, mensagens), m_janelas(janelas), m_mensagens(mensagens)
{
}

void TPrepNFSeAcessor::NovoRps()
{
    const QVariantMap cfg = Cfg();
    for (const char* c : {"CM_COD_ATI_VID", "CM_SER_IE", "CM_TIP_RPS", "CM_NAT_OPE", "CM_ITEM_LIST_SV", "CM_COD_MUN", "CM_ISS_RET"})
        m_rps[QString::fromLatin1(c)] = cfg.value(QString::fromLatin1(c)).toString().trimmed();
    m_rps[QStringLiteral("CM_SV_FORA_COD_PAIS")] = QStringLiteral("01058");
    m_rps[QStringLiteral("CM_SV_PREST_MUN")] = QStringLiteral("D");
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    m_rps[QStringLiteral("CM_DISCR_SV")] = FamiliaIpm::Observacao(os.sNumero, os.sVeiculo, os.sPlaca, os.dSaida).left(150);
}

void TPrepNFSeAcessor::RecalcRPS()
{
    for (const char* c : {"CM_VAL_DEDU", "CM_VAL_ISS_RET", "CM_VAL_OUTRAS_RET", "CM_VAL_DES_COND", "CM_VAL_DES_INCOND"})
        m_rps[QString::fromLatin1(c)] = 0.0;
    calcula();
    m_bEditando = true;
}

void TPrepNFSeAcessor::ofereceImpressao()
{
    if (!msg().Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
        return;
    TFrmNFseAcessorPublico cliente(m_p, m_janelas, m_mensagens);
    cliente.MostraPagina = MostraPagina;
    cliente.ChamaImpressao(Texto(QStringLiteral("CM_URL_NFSE")));
}

void TPrepNFSeAcessor::Emitir()
{
    if (m_bEditando || m_iCodRps <= 0) {
        msg().Aviso(s("Salve as alterações na NFS-e antes de EMITIR."), kAviso);
        return;
    }
    if (!EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Lista))
        return;
    Carrega(m_iCodRps);
    const QString em = Codigo(TSituacaoRps::Emitido), ca = Codigo(TSituacaoRps::Cancelado), ev = Codigo(TSituacaoRps::Enviado),
                  pr = Codigo(TSituacaoRps::Preparado);
    // The client of this send, made anew: the settings as they are now.
    TFrmNFseAcessorPublico cliente(m_p, m_janelas, m_mensagens);
    cliente.MostraPagina = MostraPagina;
    const QString situ = Texto(QStringLiteral("CM_SITU_RPS")).trimmed();
    if (situ == ca) {
        msg().Aviso(s("Essa NFS-e está cancelada."), kAviso);
        return;
    }
    if (situ == em) {
        ofereceImpressao();
        return;
    }
    // Sent, not yet issued: its lote is consulted; never sent again while the provider holds it.
    if (situ == ev) {
        const QString r = cliente.AtualizaPelaConsulta(m_iCodRps);
        Carrega(m_iCodRps);
        if (r == em)
            ofereceImpressao();
        else if (r == pr)
            msg().Aviso(s("Lote possui erros. Corrigir e enviar novamente."), kAviso);
        else if (r == ev)
            msg().Aviso(s("Lote em processamento. Aguarde alguns instantes e clique em emitir novamente."), kAviso);
        else
            msg().Aviso(s("Não foi possível consultar o lote. Clique em emitir novamente."), kAviso);
        return;
    }
    if (!msg().Pergunta(s("Verifique as informações, valores etc. do RPS antes de emitir a NFS-e.\rDeseja EMITIR essa NFS-e agora?"),
                        kPergunta))
        return;
    QString sEmail;
    if (!FamiliaBetha::ConfereTomador(m_p, msg(), Campo(QStringLiteral("CM_COD_CLI")).toInt(), sEmail) || recusaDoEnvio())
        return;
    if (Texto(QStringLiteral("CM_NUM_RPS")).trimmed().isEmpty()
        && !numera({QStringLiteral("CM_NUM_RPS"), QStringLiteral("CM_NUM_LOTE"), QStringLiteral("CM_NUM_SEQUENCIA")}))
        return;
    const bool ok = cliente.EnviodeRPS(m_iCodRps);
    Carrega(m_iCodRps);
    if (!ok) {
        msg().Informacao(DesfechoEnvioNFSe::AposFalha(m_p.DBAUTO(), TabelasRpsNFSe::kAcessor, m_iCodRps), kAviso);
        return;
    }
    if (Texto(QStringLiteral("CM_SITU_RPS")).trimmed() == em) {
        const int os = Campo(QStringLiteral("CM_COD_OS")).toInt();
        if (os > 0 && !Campo(QStringLiteral("CM_NUM_NFSE")).isNull()) {
            TUnitOfWork u(m_p.DBAUTO());
            OrdemRpsZv::GravaNumeroNota(m_p, os, Texto(QStringLiteral("CM_NUM_NFSE")).trimmed());
            u.Confirma();
        }
        ofereceImpressao();
    } else
        msg().Aviso(s("Lote em processamento. Aguarde alguns instantes e clique em emitir novamente."), kAviso);
}

void TPrepNFSeAcessor::Imprimir()
{
    if (Texto(QStringLiteral("CM_SITU_RPS")).trimmed() != Codigo(TSituacaoRps::Emitido)) {
        msg().Aviso(s("Só é possível imprimir uma NFS-e emitida."), kAviso);
        return;
    }
    TFrmNFseAcessorPublico cliente(m_p, m_janelas, m_mensagens);
    cliente.MostraPagina = MostraPagina;
    cliente.ChamaImpressao(Texto(QStringLiteral("CM_URL_NFSE")));
}
