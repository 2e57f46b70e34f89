#include "fiscal/nfse/IpmPrep.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/BethaPrep.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"

namespace FamiliaIpm {

const TCfgFamiliaNFSe kCfg = {"TAB_CFG_NFSE_IPM",
                              {QStringLiteral("CM_CNPJ"), QStringLiteral("CM_SENHA"), QStringLiteral("CM_IM"), QStringLiteral("CM_SER_IE"),
                               QStringLiteral("CM_TIP_RPS"), QStringLiteral("CM_NAT_OPE"), QStringLiteral("CM_ITEM_LIST_SV"),
                               QStringLiteral("CM_COD_TRIB"), QStringLiteral("CM_TRIB_MUN_PREST"), QStringLiteral("CM_ISS_RET"),
                               QStringLiteral("CM_CNAE"), QStringLiteral("CM_CAD_ECO"), QStringLiteral("CM_ALQ_PIS"), QStringLiteral("CM_ALQ_COFINS"),
                               QStringLiteral("CM_ALQ_INSS"), QStringLiteral("CM_ALQ_IR"), QStringLiteral("CM_ALQ_CSLL"), QStringLiteral("CM_ALQ_ISS")},
                              {{QStringLiteral("CM_TRIB_MUN_PREST"), QStringLiteral("0")}}};

const TRpsFamiliaNFSe kRps = {TabelasRpsNFSe::kIpm,
                              "TAB_CFG_NFSE_IPM",
                              {QStringLiteral("CM_SER_IE"),        QStringLiteral("CM_TIP_RPS"),       QStringLiteral("CM_NAT_OPE"),
                               QStringLiteral("CM_ITEM_LIST_SV"),  QStringLiteral("CM_CNAE"),          QStringLiteral("CM_COD_TRIB"),
                               QStringLiteral("CM_TRIB_MUN_PREST"), QStringLiteral("CM_COD_MUN"),      QStringLiteral("CM_DISCR_SV"),
                               QStringLiteral("CM_OBS_RPS"),       QStringLiteral("CM_ISS_RET"),       QStringLiteral("CM_VAL_SV"),
                               QStringLiteral("CM_VAL_DEDU"),      QStringLiteral("CM_VAL_PIS"),       QStringLiteral("CM_VAL_COFINS"),
                               QStringLiteral("CM_VAL_INSS"),      QStringLiteral("CM_VAL_IR"),        QStringLiteral("CM_VAL_CSLL"),
                               QStringLiteral("CM_VAL_ISS"),       QStringLiteral("CM_VAL_ISS_RET"),   QStringLiteral("CM_VAL_OUTRAS_RET"),
                               QStringLiteral("CM_BC_CALC"),       QStringLiteral("CM_ALQ_SV"),        QStringLiteral("CM_VAL_LIQ_NFSE"),
                               QStringLiteral("CM_VAL_DES_COND"),  QStringLiteral("CM_VAL_DES_INCOND")},
                              true};

QString Discriminacao(const QStringList& descricoes) { return descricoes.join(QStringLiteral(", ")).left(149); }

QString Observacao(const QString& sNumOs, const QString& sVeiculo, const QString& sPlaca, const QDate& dSaida)
{
    QString o = OrdemRpsZv::Referencia(sNumOs, sVeiculo, sPlaca);
    if (dSaida.isValid())
        o += s("\rDATA DE SAÍDA DO VEÍCULO:") + dSaida.toString(QStringLiteral("dd/MM/yyyy"));
    return o;
}

} // namespace FamiliaIpm

TPrepNFSeIpm::TPrepNFSeIpm(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : TPrepNFSeFamilia(principal, FamiliaIpm::kRps, mensagens), m_cliente(principal, janelas, mensagens)
{
    m_cliente.CarregaConfiguracoes();
}

void TPrepNFSeIpm::NovoRps()
{
    const QVariantMap cfg = Cfg();
    for (const char* c : {"CM_SER_IE", "CM_TIP_RPS", "CM_NAT_OPE", "CM_COD_MUN", "CM_ISS_RET", "CM_ITEM_LIST_SV", "CM_COD_TRIB", "CM_CNAE",
                          "CM_TRIB_MUN_PREST"})
        m_rps[QString::fromLatin1(c)] = cfg.value(QString::fromLatin1(c)).toString().trimmed();
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    m_rps[QStringLiteral("CM_OBS_RPS")] = FamiliaIpm::Observacao(os.sNumero, os.sVeiculo, os.sPlaca, os.dSaida);
    m_rps[QStringLiteral("CM_VAL_DES_INCOND")] = TCentavos::DeReais(dTotDesc).Reais();
    QStringList descricoes;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_SOS FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"), {iCodOs});
    while (q.next())
        descricoes << q.value(0).toString();
    m_rps[QStringLiteral("CM_DISCR_SV")] = FamiliaIpm::Discriminacao(descricoes);
}

void TPrepNFSeIpm::RecalcRPS()
{
    // The discounts and the rate stay as they are.
    for (const char* c : {"CM_VAL_DEDU", "CM_VAL_ISS_RET", "CM_VAL_OUTRAS_RET"})
        m_rps[QString::fromLatin1(c)] = 0.0;
    calcula();
    m_bEditando = true;
}

bool TPrepNFSeIpm::PodeEmitir() const
{
    const QString situ = Texto(QStringLiteral("CM_SITU_RPS")).trimmed();
    return situ != Codigo(TSituacaoRps::Emitido) && situ != Codigo(TSituacaoRps::Cancelado);
}

TEmissaoIpm TPrepNFSeIpm::ValoresEnvio(const QString& sEmail)
{
    TEmissaoIpm r;
    r.sNumRps = Texto(QStringLiteral("CM_NUM_RPS")).trimmed();
    r.sSerie = Texto(QStringLiteral("CM_SER_IE")).trimmed();
    QSqlQuery a = Sql::Consulta(m_p.DBAUTO(), s("SELECT FIRST 1 CM_CNPJ, CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    if (a.next()) {
        // The company's CNPJ goes in digits, as the cancel sends it.
        r.sCnpjEmpresa = Texto::LimpaString(a.value(0).toString()).remove(QLatin1Char(' '));
        r.sMunEmpresa = a.value(1).toString().trimmed();
    }
    // The place of the service the RPS window shows (the shop's, the taker's or one picked).
    r.sMunLocal = Texto(QStringLiteral("CM_COD_MUN")).trimmed();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_CNPJ_CLI, CM_IE_CLI, CM_RAZ_SOC, CM_END_CLI, CM_NUM_END, CM_COM_PLE, CM_BAI_CLI, CM_COD_MUN, "
                                  "CM_CEP_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {Campo(QStringLiteral("CM_COD_CLI"))});
    if (q.next()) {
        auto v = [&](int i) { return FamiliasSimplesNFSe::Sem(q.value(i).toString(), QStringLiteral("&")).trimmed(); };
        r.sCpfCnpjCli = Texto::LimpaString(q.value(0).toString()).remove(QLatin1Char(' '));
        r.sIECli = Texto::LimpaString(q.value(1).toString()).remove(QLatin1Char(' '));
        r.sNomeCli = FamiliasSimplesNFSe::Sem(q.value(2).toString(), s("&ºª")).trimmed();
        r.sEndCli = v(3);
        r.sNumEndCli = v(4);
        r.sCompleCli = v(5);
        r.sBaiCli = v(6);
        r.sMunCli = v(7);
        r.sCepCli = v(8);
    }
    r.sEmail = sEmail.trimmed();
    r.sItemLista = Texto(QStringLiteral("CM_ITEM_LIST_SV")).trimmed();
    QString d = FamiliasSimplesNFSe::Sem(::Texto::DoisPontosNFSe(Texto(QStringLiteral("CM_DISCR_SV"))), s("&;\n"));
    r.sDescricao = FamiliasSimplesNFSe::Sem(d.replace(QLatin1Char('\r'), QStringLiteral(", ")), s("ºª"));
    r.sSituacaoTrib = Texto(QStringLiteral("CM_ISS_RET")).trimmed();
    r.sTribMunPrest = Texto(QStringLiteral("CM_TRIB_MUN_PREST")).trimmed();
    r.sObservacao = Texto(QStringLiteral("CM_OBS_RPS"));
    auto d2 = [&](const char* c) { return TCentavos::DeColuna(m_rps.value(QString::fromLatin1(c))).Reais(); };
    r.dAliquota = m_rps.value(QStringLiteral("CM_ALQ_SV")).toDouble();
    r.dIssRet = d2("CM_VAL_ISS_RET");
    r.dDeducao = d2("CM_VAL_DEDU");
    r.dBase = d2("CM_BC_CALC");
    r.dValorSv = d2("CM_VAL_SV");
    r.dDescCond = d2("CM_VAL_DES_COND");
    r.dDescIncond = d2("CM_VAL_DES_INCOND");
    r.dIR = d2("CM_VAL_IR");
    r.dInss = d2("CM_VAL_INSS");
    r.dCsll = d2("CM_VAL_CSLL");
    r.dCofins = d2("CM_VAL_COFINS");
    r.dPis = d2("CM_VAL_PIS");
    return r;
}

QString TPrepNFSeIpm::consulta()
{
    const QString r = m_cliente.ConsultarNFSeIPM(m_iCodRps, Texto(QStringLiteral("CM_NUM_NFSE")).trimmed(), Texto(QStringLiteral("CM_SERIE_NFSE")).trimmed(),
                                                 Cfg().value(QStringLiteral("CM_CAD_ECO")).toString().trimmed(),
                                                 Texto(QStringLiteral("CM_COD_VERIF")).trimmed());
    Carrega(m_iCodRps);
    return r;
}

void TPrepNFSeIpm::gravaNumeroOrdem()
{
    const int os = Campo(QStringLiteral("CM_COD_OS")).toInt();
    if (os <= 0)
        return;
    TUnitOfWork u(m_p.DBAUTO());
    OrdemRpsZv::GravaNumeroNota(m_p, os, Texto(QStringLiteral("CM_NUM_NFSE")).trimmed());
    u.Confirma();
}

void TPrepNFSeIpm::Emitir()
{
    if (m_bEditando || m_iCodRps <= 0) {
        msg().Aviso(s("Salve as alterações na NFS-e antes de EMITIR."), kAviso);
        return;
    }
    if (!EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Lista))
        return;
    m_cliente.CarregaConfiguracoes();
    Carrega(m_iCodRps);
    const QString em = Codigo(TSituacaoRps::Emitido), ca = Codigo(TSituacaoRps::Cancelado), ev = Codigo(TSituacaoRps::Enviado);
    const QString situ = Texto(QStringLiteral("CM_SITU_RPS")).trimmed();
    // A cancelled RPS is consulted, never sent again: a new NFS-e comes from the order's new-RPS road.
    if (situ == ca) {
        if (msg().Pergunta(s("Essa NFS-e está cancelada. Deseja consultar a situação novamente?"), kPergunta))
            consulta();
        return;
    }
    // An issued one offers its print only.
    if (situ == em) {
        if (consulta() == QLatin1String("Emitida") && msg().Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
            m_cliente.ChamaImpressaoIPM(Texto(QStringLiteral("CM_URL_NFSE")));
        return;
    }
    // A send whose reply was lost may have issued the note: the provider cannot be asked by the
    // RPS, so the user looks first and decides.
    if (situ == ev) {
        if (!msg().Pergunta(s("O envio anterior deste RPS ficou sem resposta do provedor. Verifique no site da prefeitura se a NFS-e "
                              "foi emitida.\rDeseja enviar o RPS novamente?"),
                            kPergunta))
            return;
        muda(TTransicaoRpsNFSe::Devolucao);
        Carrega(m_iCodRps);
    }
    if (!msg().Pergunta(s("Verifique as informações, valores etc. do RPS antes de emitir a NFS-e.\rDeseja EMITIR essa NFS-e agora?"),
                        kPergunta))
        return;
    QString sEmail;
    if (!FamiliaBetha::ConfereTomador(m_p, msg(), Campo(QStringLiteral("CM_COD_CLI")).toInt(), sEmail) || recusaDoEnvio())
        return;
    if (Texto(QStringLiteral("CM_NUM_RPS")).trimmed().isEmpty() && !numera({QStringLiteral("CM_NUM_RPS")}))
        return;
    Carrega(m_iCodRps);
    if (!m_cliente.EmitirNFSeIPM(m_iCodRps, ValoresEnvio(sEmail))) {
        Carrega(m_iCodRps);
        msg().Aviso(DesfechoEnvioNFSe::AposFalha(m_p.DBAUTO(), TabelasRpsNFSe::kIpm, m_iCodRps, DesfechoEnvioNFSe::kFalhou,
                                                 DesfechoEnvioNFSe::kConsultaNoSite),
                    kAviso);
        return;
    }
    Carrega(m_iCodRps);
    if (Texto(QStringLiteral("CM_SITU_RPS")).trimmed() != em) {
        const QString r = consulta();
        if (r == QLatin1String("Cancelada"))
            msg().Aviso(s("Essa NFS-e está cancelada."), kAviso);
        else if (r != QLatin1String("Emitida"))
            msg().Aviso(s("Não foi possível consultar a NFS-e. Clique em emitir novamente."), kAviso);
        return;
    }
    gravaNumeroOrdem();
    m_cliente.ChamaImpressaoIPM(Texto(QStringLiteral("CM_URL_NFSE")));
}

void TPrepNFSeIpm::Imprimir()
{
    if (Texto(QStringLiteral("CM_SITU_RPS")).trimmed() != Codigo(TSituacaoRps::Emitido)) {
        msg().Aviso(s("Só é possível imprimir uma NFS-e emitida."), kAviso);
        return;
    }
    m_cliente.ChamaImpressaoIPM(Texto(QStringLiteral("CM_URL_NFSE")));
}
