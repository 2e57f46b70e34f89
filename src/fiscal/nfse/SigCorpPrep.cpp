#include "fiscal/nfse/SigCorpPrep.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/BethaPrep.h"
#include "fiscal/nfse/comum/ExclusaoRpsNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/comum/NumeraRps.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"

#include <QSqlRecord>

namespace {

const char* const kEditaveisSigCorp[] = {"CM_ALQ_SIMPLES", "CM_COD_SV",     "CM_VAL_NF",      "CM_BASE_CALC",  "CM_DES_CRI",
                                         "CM_TIP_TOM",     "CM_OUTRO_MUN",  "CM_COD_OUTRO_MUN", "CM_RET_ISS",  "CM_VAL_PIS",
                                         "CM_VAL_COFINS",  "CM_VAL_INSS",   "CM_VAL_IRRF",    "CM_VAL_CSLL",   "CM_SITU_RPS"};

QVariantMap linhaSigCorp(const QSqlDatabase& db, const QString& sql, const QVariantList& v = {})
{
    QSqlQuery q = Sql::Consulta(db, sql, v);
    QVariantMap r;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r[rec.fieldName(i).toUpper()] = q.value(i);
    }
    return r;
}

QString semSigCorp(QString t, const QString& fora)
{
    for (const QChar c : fora)
        t.remove(c);
    return t;
}

} // namespace

TPrepNFSeSigCorp::TPrepNFSeSigCorp(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : TLinhaRpsNFSe(principal, TabelasRpsNFSe::kSigCorp, mensagens), m_janelas(janelas),
      m_cliente(std::make_unique<TFrmNFse_SigCorp>(principal, janelas, &m_msg))
{
    m_cliente->CarregaConfiguracoes();
}

void TPrepNFSeSigCorp::CriaCliente()
{
    auto c = std::make_unique<TFrmNFse_SigCorp>(m_p, m_janelas, &m_msg);
    c->CarregaConfiguracoes();
    c->iCodRps = m_iCodRps;
    c->MostraPagina = m_cliente->MostraPagina;
    m_cliente = std::move(c);
}

TPrepNFSeSigCorp::~TPrepNFSeSigCorp() = default;

QString TPrepNFSeSigCorp::TipoTomador(const QString& sPessoa, const QString& sMunCliente, const QString& sMunEmpresa)
{
    if (sPessoa.trimmed() == QLatin1String("F"))
        return QStringLiteral("2");
    return sMunCliente.trimmed() == sMunEmpresa.trimmed() ? QStringLiteral("3") : QStringLiteral("4");
}

QString TPrepNFSeSigCorp::munEmpresa() const
{
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed();
}

bool TPrepNFSeSigCorp::Abre(int iCodRps)
{
    if (iCodRps > 0)
        return Carrega(iCodRps);
    NovoRps();
    return true;
}

void TPrepNFSeSigCorp::carregada() { m_cliente->iCodRps = m_iCodRps; }

void TPrepNFSeSigCorp::NovoRps()
{
    QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap cfg = linhaSigCorp(db, s("SELECT * FROM TAB_CFG_NFSE_SIGCORP WHERE CM_COD_CFG_SIGCORP = 1"));
    const QVariantMap cli = linhaSigCorp(db, s("SELECT CM_PES_SOA, CM_COD_MUN, CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    const QString mun = munEmpresa();
    m_rps.clear();
    m_iCodRps = -1;
    m_rps[s("CM_SITU_RPS")] = s("tp");
    m_rps[s("CM_STA_TUS")] = Codigo(TSituacaoRps::Preparado);
    m_rps[s("CM_OUTRO_MUN")] = s("N");
    m_rps[s("CM_COD_OUTRO_MUN")] = mun;
    m_rps[s("CM_SER_IE")] = cfg.value(s("CM_SER_IE")).toString();
    m_rps[s("CM_COD_SV")] = cfg.value(s("CM_COD_SV")).toString();
    m_rps[s("CM_COD_OS")] = iCodOs;
    m_rps[s("CM_TIP_TOM")] = TipoTomador(cli.value(s("CM_PES_SOA")).toString(), cli.value(s("CM_COD_MUN")).toString(), mun);
    m_rps[s("CM_COD_CLI")] = iCodCli;
    m_rps[s("CM_RAZ_SOC")] = cli.value(s("CM_RAZ_SOC")).toString();
    QString d = OrdemRpsZv::Referencia(os);
    if (os.dSaida.isValid())
        d += s("\rDATA DE SAÍDA DO VEÍCULO:") + os.dSaida.toString(s("dd/MM/yyyy"));
    m_rps[s("CM_DES_CRI")] = d;
    m_rps[s("CM_ALQ_SIMPLES")] = cfg.value(s("CM_ALQ_SIMPLES")).toDouble();
    m_rps[s("CM_VAL_NF")] = TCentavos::DeReais(dTotSv).Reais();
    m_rps[s("CM_RET_ISS")] = 0.0;
    RecalcRPS();
}

void TPrepNFSeSigCorp::RecalcRPS()
{
    // An issued or cancelled RPS keeps its values (the notice of Altera).
    if (!Altera(s("CM_STA_TUS"), Texto(s("CM_STA_TUS"))))
        return;
    const QVariantMap cfg = linhaSigCorp(m_p.DBAUTO(), s("SELECT * FROM TAB_CFG_NFSE_SIGCORP WHERE CM_COD_CFG_SIGCORP = 1"));
    const TCentavos nf = TCentavos::DeColuna(m_rps.value(s("CM_VAL_NF")));
    dTotSv = nf.Reais();
    m_rps[s("CM_BASE_CALC")] = nf.Reais();
    // The note's value is what is paid (the RPS has no discount); withheld only by a taker that withholds.
    auto alq = [&](const char* c) { return cfg.value(QString::fromLatin1(c)).toDouble(); };
    const ValoresPagosNFSe::TRetencoes ret = ValoresPagosNFSe::Retencoes(
        nf, {alq("CM_ALQ_PIS"), alq("CM_ALQ_COFINS"), alq("CM_ALQ_INSS"), alq("CM_ALQ_IRRF"), alq("CM_ALQ_CSLL")},
        ValoresPagosNFSe::TomadorRetem(m_p, m_rps.value(s("CM_COD_CLI")).toInt()), ValoresPagosNFSe::DiaDoRps(m_p, m_rps.value(s("CM_DAT_EMI"))));
    ValoresPagosNFSe::Escreve(m_rps, ret, s("CM_VAL_IRRF"));
    m_bEditando = true;
}

bool TPrepNFSeSigCorp::Altera(const QString& sCampo, const QVariant& valor)
{
    const QString st = Texto(s("CM_STA_TUS")).trimmed();
    if (st == Codigo(TSituacaoRps::Emitido) || st == Codigo(TSituacaoRps::Cancelado)) {
        m_msg.Aviso(s("Não é possível alterar uma NFS-e emitida/cancelada."), kAviso);
        return false;
    }
    if (m_rps.value(sCampo) != valor) {
        m_rps[sCampo] = valor;
        m_bEditando = true;
    }
    return true;
}

bool TPrepNFSeSigCorp::Salva()
{
    if (!m_bEditando)
        return true;
    m_rps[s("CM_OUTRO_MUN")] = Texto(s("CM_COD_OUTRO_MUN")).trimmed() != munEmpresa() ? s("S") : s("N");
    TGravacaoRpsNFSe g;
    g.novas = {s("CM_STA_TUS"), s("CM_COD_OS"), s("CM_COD_CLI"), s("CM_RAZ_SOC"), s("CM_SER_IE")};
    for (const char* c : kEditaveisSigCorp)
        g.editaveis << QString::fromLatin1(c);
    g.de = {Codigo(TSituacaoRps::Preparado)};
    return grava(g);
}

bool TPrepNFSeSigCorp::Emitir()
{
    if (m_bEditando && !Salva())
        return false;
    if (m_bEditando || m_iCodRps <= 0) {
        m_msg.Aviso(s("Salve as alterações na NFS-e antes de EMITIR."), kAviso);
        return false;
    }
    if (!EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Lista))
        return false;
    m_cliente->CarregaConfiguracoes();
    Carrega(m_iCodRps);
    const QString st = Texto(s("CM_STA_TUS")).trimmed();
    if (st == Codigo(TSituacaoRps::Cancelado)) {
        m_msg.Aviso(s("A NFS-e está cancelada."), kAviso);
        return false;
    }
    if (st == Codigo(TSituacaoRps::Emitido) || st == Codigo(TSituacaoRps::Enviado)) {
        // Sent already: never again unasked (a lost reply leaves it sent).
        if (st == Codigo(TSituacaoRps::Enviado))
            m_msg.Aviso(s("Esse RPS já foi enviado. Consulte a NFS-e no site da prefeitura antes de enviá-la novamente."), kAviso);
        else
            ofereceImpressao();
        return false;
    }
    if (!m_msg.Pergunta(s("Verifique as informações, valores etc. do RPS antes de emitir a NFS-e.\rDeseja EMITIR essa NFS-e agora?"),
                        kPergunta))
        return false;
    QString sEmail;
    if (!FamiliaBetha::ConfereTomador(m_p, m_msg, Campo(s("CM_COD_CLI")).toInt(), sEmail) || recusaDoEnvio())
        return false;
    if (Texto(s("CM_NUM_RPS")).trimmed().isEmpty()) {
        TNumeracaoRpsNFSe n{s("TAB_CFG_NFSE_SIGCORP"), s("CM_COD_CFG_SIGCORP"), s("TAB_RPS_SIGCORP"), s("CM_COD_RPS_SIGCORP")};
        n.bData = n.bHora = false;
        try {
            // An RPS another station numbered meanwhile goes with its number.
            if (NumeraRps(m_p, n, m_iCodRps) == TNumeroRps::SemContador)
                return false;
        } catch (const TErroBanco& e) {
            m_msg.Aviso(e.Mensagem(), kAviso);
            return false;
        }
        Carrega(m_iCodRps);
    }
    TRpsSigCorp r;
    r.sCodSv = Texto(s("CM_COD_SV")).trimmed();
    r.sSituacao = Texto(s("CM_SITU_RPS")).trimmed();
    QString d = semSigCorp(::Texto::DoisPontosNFSe(Texto(s("CM_DES_CRI"))), s("&;\nºª"));
    r.sDescricao = d.replace(QLatin1Char('\r'), s(", "));
    r.sTipoTomador = Texto(s("CM_TIP_TOM")).trimmed();
    const QVariantMap cli = linhaSigCorp(m_p.DBAUTO(), s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {Campo(s("CM_COD_CLI"))});
    auto c = [&](const char* col) { return semSigCorp(cli.value(QString::fromLatin1(col)).toString(), s("&")).trimmed(); };
    r.sCnpjCli = Texto::LimpaString(cli.value(s("CM_CNPJ_CLI")).toString()).remove(QLatin1Char(' '));
    r.sEmailCli = sEmail;
    r.sRazSocCli = c("CM_RAZ_SOC");
    r.sFantasia = c("CM_FAN_TAS");
    r.sEndCli = c("CM_END_CLI");
    r.sNumEndCli = c("CM_NUM_END");
    r.sBaiCli = c("CM_BAI_CLI");
    r.sCEPCli = cli.value(s("CM_CEP_CLI")).toString();
    r.sCodMunCli = c("CM_COD_MUN");
    r.sOutroMun = Texto(s("CM_OUTRO_MUN")).trimmed();
    r.sCodOutroMun = Texto(s("CM_COD_OUTRO_MUN")).trimmed();
    auto v = [&](const char* col) { return TCentavos::DeColuna(m_rps.value(QString::fromLatin1(col))).Reais(); };
    r.dValNF = v("CM_VAL_NF");
    r.dAlqSimples = m_rps.value(s("CM_ALQ_SIMPLES")).toDouble();
    r.dValBase = v("CM_BASE_CALC");
    r.dValRetIss = v("CM_RET_ISS");
    r.dPis = v("CM_VAL_PIS");
    r.dCofins = v("CM_VAL_COFINS");
    r.dINSS = v("CM_VAL_INSS");
    r.dIRRF = v("CM_VAL_IRRF");
    r.dCSLL = v("CM_VAL_CSLL");
    m_cliente->iCodRps = m_iCodRps;
    if (!m_cliente->EnviodeRPS(r)) {
        Carrega(m_iCodRps);
        m_msg.Aviso(DesfechoEnvioNFSe::AposFalha(m_p.DBAUTO(), TabelasRpsNFSe::kSigCorp, m_iCodRps,
                                                 s("O envio do RPS falhou. Verifique o preenchimento e tente novamente."),
                                                 DesfechoEnvioNFSe::kConsultaNoSite),
                    kAviso);
        return false;
    }
    Carrega(m_iCodRps);
    if (Texto(s("CM_STA_TUS")).trimmed() != Codigo(TSituacaoRps::Emitido))
        return false;
    ofereceImpressao();
    return true;
}

void TPrepNFSeSigCorp::ofereceImpressao()
{
    if (m_msg.Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
        m_cliente->ImprimeEscolhendo(Texto(s("CM_URL_NFSE")));
}

void TPrepNFSeSigCorp::Imprimir()
{
    if (Texto(s("CM_STA_TUS")).trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_msg.Aviso(s("Só é possível imprimir uma NFS-e emitida."), kAviso);
        return;
    }
    m_cliente->ImprimeEscolhendo(Texto(s("CM_URL_NFSE")));
}

bool TPrepNFSeSigCorp::ExcluirRPS()
{
    if (!ExclusaoRpsNFSe::Confirma(m_msg))
        return false;
    if (Texto(s("CM_STA_TUS")).trimmed() == Codigo(TSituacaoRps::Emitido)
        && !m_msg.Pergunta(s("Essa NFS-e consta como emitida no sistema. Tem certeza que deseja excluir essa NFS-e?"), kPergunta))
        return false;
    if (m_iCodRps > 0 && !ExclusaoRpsNFSe::ExcluiAvisando(m_p, TabelasRpsNFSe::kSigCorp, m_iCodRps, m_msg)) {
        Carrega(m_iCodRps);
        return false;
    }
    if (m_iCodRps <= 0)
        m_msg.Aviso(s("A NFS-e foi excluída com sucesso!"), kAviso);
    m_iCodRps = -1;
    return true;
}

void TPrepNFSeSigCorp::DefineMunicipio(const QString& sCodMun)
{
    if (Altera(s("CM_COD_OUTRO_MUN"), sCodMun.trimmed()))
        Altera(s("CM_OUTRO_MUN"), sCodMun.trimmed() != munEmpresa() ? s("S") : s("N"));
}

void TPrepNFSeSigCorp::LocalDoServico(bool bTomador)
{
    const QString mun = bTomador ? Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_MUN FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                                 {Campo(s("CM_COD_CLI"))})
                                       .toString()
                                 : munEmpresa();
    if (Altera(s("CM_COD_OUTRO_MUN"), mun.trimmed()))
        Salva();
}

QString TPrepNFSeSigCorp::Municipio() const
{
    const QString cod = Texto(s("CM_OUTRO_MUN")).trimmed() == QLatin1String("S") ? Texto(s("CM_COD_OUTRO_MUN")).trimmed() : munEmpresa();
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"), {cod}).toString();
}

void TPrepNFSeSigCorp::Cancela()
{
    if (m_iCodRps > 0)
        Carrega(m_iCodRps);
    else
        NovoRps();
}
