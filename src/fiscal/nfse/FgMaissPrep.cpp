#include "fiscal/nfse/FgMaissPrep.h"

#include "fiscal/nfse/comum/TomadorRpsNFSe.h"
#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/CnpjNFSe.h"
#include "fiscal/nfse/comum/ExclusaoRpsNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/FgMaissNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/comum/NumeraRps.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"

namespace {

// The columns the window edits and Salva writes.
const char* const kEditaveisFgMaiss[] = {"CM_COD_ITEM_SV", "CM_DISCR_SV",   "CM_VAL_SV",     "CM_ALQ_ITEM_SV", "CM_VAL_ISS",
                                         "CM_ISS_RET",     "CM_VAL_ISS_RET", "CM_VAL_PIS",    "CM_VAL_COFINS",  "CM_VAL_INSS",
                                         "CM_VAL_IRRF",    "CM_VAL_CSLL",   "CM_DESC_INCOND", "CM_DESC_COND",  "CM_VAL_NFSE",
                                         "CM_COD_MUN"};
// And the ones a new row is made with besides.
const char* const kNovosFgMaiss[] = {"CM_STA_TUS", "CM_COD_LOC", "CM_MUN_CIP", "CM_HOMOLOGACAO", "CM_COD_OS", "CM_COD_CLI"};

QVariantMap cfgFgMaiss(TDMPrincipal& p)
{
    return Sql::PrimeiraLinha(p.DBAUTO(), s("SELECT * FROM TAB_CFG_NFSE_FGMAISS ORDER BY CM_COD_CFG_FGMAISS"));
}

QVariantMap autFgMaiss(TDMPrincipal& p)
{
    return Sql::PrimeiraLinha(p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MUN, CM_CID FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
}

TCentavos cent(const QVariantMap& m, const char* c) { return TCentavos::DeColuna(m.value(QString::fromLatin1(c))); }

} // namespace

TPrepNFseFGMAISS::TPrepNFseFGMAISS(TDMPrincipal& principal, IMensagens* mensagens)
    : TLinhaRpsNFSe(principal, TabelasRpsNFSe::kFgMaiss, mensagens),
      m_modulo(std::make_unique<TFrmModuloFgMaisHomolog>(principal, mensagens))
{
}

TPrepNFseFGMAISS::~TPrepNFseFGMAISS() = default;

bool TPrepNFseFGMAISS::Abre(int iCodRps)
{
    if (iCodRps > 0)
        return Carrega(iCodRps);
    NovoRps();
    return true;
}

void TPrepNFseFGMAISS::carregada() { iCodCli = m_rps.value(s("CM_COD_CLI")).toInt(); }

void TPrepNFseFGMAISS::NovoRps()
{
    const QVariantMap cfg = cfgFgMaiss(m_p), aut = autFgMaiss(m_p);
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    m_rps.clear();
    m_iCodRps = -1;
    m_rps[s("CM_STA_TUS")] = TabelasRpsNFSe::kFgMaiss.Codigo(TSituacaoRps::Preparado);
    m_rps[s("CM_COD_ITEM_SV")] = cfg.value(s("CM_COD_ITEM_SV")).toString().trimmed();
    m_rps[s("CM_COD_LOC")] = s("0000");
    m_rps[s("CM_COD_MUN")] = aut.value(s("CM_COD_MUN")).toString().trimmed();
    m_rps[s("CM_MUN_CIP")] = aut.value(s("CM_CID")).toString().trimmed().left(50);
    m_rps[s("CM_ISS_RET")] = cfg.value(s("CM_ISS_RET")).toString().trimmed();
    m_rps[s("CM_HOMOLOGACAO")] = cfg.value(s("CM_HOMOLOGACAO")).toString().trimmed();
    m_rps[s("CM_COD_OS")] = iCodOs;
    m_rps[s("CM_COD_CLI")] = iCodCli;
    QString d = OrdemRpsZv::Referencia(os);
    if (os.dSaida.isValid())
        d += s("\rDATA DE SAÍDA DO VEÍCULO:") + os.dSaida.toString(s("dd/MM/yyyy"));
    m_rps[s("CM_DISCR_SV")] = d.left(720);
    m_rps[s("CM_VAL_SV")] = TCentavos::DeCentavos(iTotSv).Reais();
    m_rps[s("CM_DESC_COND")] = 0.0;
    m_rps[s("CM_DESC_INCOND")] = TCentavos::DeCentavos(iTotDesc).Reais();
    calcula();
    m_bEditando = true;
}

void TPrepNFseFGMAISS::calcula()
{
    const QVariantMap cfg = cfgFgMaiss(m_p);
    const double alqIss = cfg.value(s("CM_ALQ_ITEM_SV")).toDouble();
    const TCentavos sv = cent(m_rps, "CM_VAL_SV");
    m_rps[s("CM_ALQ_ITEM_SV")] = alqIss;
    // The withholdings on what the taker pays, by a taker that withholds, of the RPS's day (no PIS
    // nor COFINS from their extinction).
    const TCentavos pago = ValoresPagosNFSe::Pago(sv, cent(m_rps, "CM_DESC_INCOND"), cent(m_rps, "CM_DESC_COND"));
    auto alqRet = [&](const char* c) { return cfg.value(QLatin1String(c)).toDouble(); };
    const ValoresPagosNFSe::TRetencoes ret = ValoresPagosNFSe::Retencoes(
        pago,
        {alqRet("CM_ALQ_PIS"), alqRet("CM_ALQ_COFINS"), alqRet("CM_ALQ_INSS"), alqRet("CM_ALQ_IRRF"), alqRet("CM_ALQ_CSLL")},
        ValoresPagosNFSe::TomadorRetem(m_p, m_rps.value(s("CM_COD_CLI")).toInt()), ValoresPagosNFSe::DiaDoRps(m_p, m_rps.value(s("CM_DAT_EMI"))));
    ValoresPagosNFSe::Escreve(m_rps, ret, s("CM_VAL_IRRF"));
    const TCentavos iss = alqIss > 0 && sv.Positivo() ? sv.Percentual(alqIss) : TCentavos();
    m_rps[s("CM_VAL_ISS")] = iss.Reais();
    if (cfg.value(s("CM_ISS_RET")).toString().trimmed() == QLatin1String("S"))
        m_rps[s("CM_VAL_ISS_RET")] = iss.Reais();
    m_rps[s("CM_VAL_NFSE")] = (sv - cent(m_rps, "CM_DESC_COND") - cent(m_rps, "CM_DESC_INCOND")).Reais();
}

void TPrepNFseFGMAISS::RecalcRPS()
{
    calcula();
    m_bEditando = true;
}

void TPrepNFseFGMAISS::CarregaDescricao()
{
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs > 0 ? iCodOs : Campo(s("CM_COD_OS")).toInt());
    QString d = s("OS N- ") + os.sNumero + QLatin1Char('\r') + os.sVeiculo + s(" - ") + os.sPlaca + QLatin1Char('\r');
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_DES_SOS FROM TAB_SVC_OS WHERE CM_COD_OS = ?"), {os.bExiste ? iCodOs : -1});
    int n = 1;
    while (q.next()) {
        if (d.trimmed().size() < 720) {
            if (n > 1)
                d += s(", ");
            d += q.value(0).toString();
        }
        ++n;
    }
    Altera(s("CM_DISCR_SV"), d.left(720));
}

bool TPrepNFseFGMAISS::Salva()
{
    TGravacaoRpsNFSe g;
    for (const char* c : kNovosFgMaiss)
        g.novas << QString::fromLatin1(c);
    for (const char* c : kEditaveisFgMaiss)
        g.editaveis << QString::fromLatin1(c);
    // A row sent meanwhile keeps what it was sent with.
    g.de = {TabelasRpsNFSe::kFgMaiss.Codigo(TSituacaoRps::Preparado)};
    return grava(g);
}

void TPrepNFseFGMAISS::Cancela()
{
    if (m_iCodRps > 0)
        Carrega(m_iCodRps);
    else
        NovoRps();
}

void TPrepNFseFGMAISS::LocalDoServico(bool bTomador)
{
    const QString mun = bTomador ? Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_MUN FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli}).toString()
                                 : autFgMaiss(m_p).value(s("CM_COD_MUN")).toString();
    Altera(s("CM_COD_MUN"), mun.trimmed());
    Salva();
}

void TPrepNFseFGMAISS::LocalEscolhido(const QString& sCodMun) { Altera(s("CM_COD_MUN"), sCodMun.trimmed()); }

bool TPrepNFseFGMAISS::ConfereTomador()
{
    const int cli = Campo(s("CM_COD_CLI")).toInt();
    if (cli <= 0)
        return true;
    const QVariantMap c = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {cli});
    if (c.isEmpty()) {
        msg().Aviso(s("O cliente da NFS-e não foi encontrado no cadastro."), kAviso);
        return false;
    }
    auto v = [&](const char* col) { return c.value(QString::fromLatin1(col)).toString().trimmed(); };
    QString faltas;
    if (QString(v("CM_RAZ_SOC")).remove(QLatin1Char('&')).trimmed().isEmpty())
        faltas += s("- Razão Social/Nome\r");
    const std::pair<const char*, const char*> campos[] = {{"CM_END_CLI", "- Endereço\r"}, {"CM_NUM_END", "- Número do endereço\r"},
                                                          {"CM_BAI_CLI", "- Bairro\r"},   {"CM_UF_CLI", "- UF\r"},
                                                          {"CM_COD_MUN", "- Reselecionar Município x UF\r"}, {"CM_CEP_CLI", "- CEP\r"}};
    for (const auto& [col, linha] : campos)
        if (v(col).isEmpty())
            faltas += s(linha);
    const QString doc = Texto::LimpaString(v("CM_CNPJ_CLI")).remove(QLatin1Char(' '));
    if (doc.isEmpty())
        faltas += s("- CNPJ/CPF\r");
    else if (const QString recusa = TomadorRpsNFSe::RecusaDocumento(doc); !recusa.isEmpty()) {
        msg().Aviso(recusa, kAviso);
        return false;
    } else if (const QString recusa = CnpjNFSe::Recusa(doc, s("do tomador")); !recusa.isEmpty()) {
        msg().Aviso(recusa, kAviso);
        return false;
    }
    // The address goes whole or not at all: a damaged one would send the note nowhere.
    if (!v("CM_MAIL_CLI").isEmpty() && FgMaiss::EmailTomador(v("CM_MAIL_CLI")).isEmpty())
        faltas += s("- E-mail (endereço incorreto)\r");
    if (!faltas.isEmpty()) {
        msg().Aviso(s("Necessário informar/corrigir os seguintes dados do Cliente.\r") + faltas, kAviso);
        return false;
    }
    return true;
}

bool TPrepNFseFGMAISS::Numera()
{
    TNumeracaoRpsNFSe n{s("TAB_CFG_NFSE_FGMAISS"), s("CM_COD_CFG_FGMAISS"), s("TAB_RPS_FGMAISS"), s("CM_COD_RPS_FGMAISS")};
    n.sContador = s("CM_NUM_CTR");
    n.bContadorTexto = true;
    n.sSemNumero = s("CM_NUM_RPS IS NULL");
    n.bHora = false;
    try {
        // One numbered meanwhile keeps its own.
        if (NumeraRps(m_p, n, m_iCodRps) == TNumeroRps::SemContador) {
            msg().Aviso(s("É necessário configurar a NFS-e antes de utilizá-la."), kAviso);
            return false;
        }
    } catch (const TErroBanco& e) {
        msg().Aviso(s("Não foi possível numerar o RPS: o último número de RPS das configurações não é um número.\r") + e.Mensagem(),
                    kAviso);
        return false;
    }
    return Carrega(m_iCodRps) && !Campo(s("CM_NUM_RPS")).isNull();
}

void TPrepNFseFGMAISS::ofereceImpressao()
{
    const QString url = Texto(s("CM_URL_NFSE")).trimmed();
    if (url.size() > 2) {
        if (msg().Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
            m_modulo->ChamaImpressao(url, bNavegador);
    } else if (MenuImpressao)
        MenuImpressao();
}

void TPrepNFseFGMAISS::Emitir()
{
    if (m_bEditando || m_iCodRps <= 0) {
        msg().Aviso(s("Salve as alterações na NFS-e antes de EMITIR."), kAviso);
        return;
    }
    if (!EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Lista))
        return;
    Carrega(m_iCodRps);
    const QString situ = Texto(s("CM_STA_TUS"));
    const QString em = TabelasRpsNFSe::kFgMaiss.Codigo(TSituacaoRps::Emitido);
    // A cancelled RPS is consulted, never sent again: a new NFS-e comes from the order's new-RPS road.
    if (TabelasRpsNFSe::kFgMaiss.Eh(situ, TSituacaoRps::Cancelado)) {
        if (msg().Pergunta(s("Essa NFS-e está cancelada. Deseja consultar a situação novamente?"), kPergunta)) {
            const QString r = m_modulo->ConsultaNFSE(m_iCodRps);
            Carrega(m_iCodRps);
            if (r == em && TabelasRpsNFSe::kFgMaiss.Eh(Texto(s("CM_STA_TUS")), TSituacaoRps::Emitido))
                ofereceImpressao();
        }
        return;
    }
    // An issued one offers its print only.
    if (TabelasRpsNFSe::kFgMaiss.Eh(situ, TSituacaoRps::Emitido)) {
        ofereceImpressao();
        return;
    }
    if (TabelasRpsNFSe::kFgMaiss.Eh(situ, TSituacaoRps::Enviado)) {
        const QString r = m_modulo->ConsultaNFSE(m_iCodRps);
        Carrega(m_iCodRps);
        if (r == em)
            ofereceImpressao();
        return;
    }
    if (!msg().Pergunta(s("Verifique as informações, valores etc. do RPS antes de emitir a NFS-e.\rDeseja EMITIR essa NFS-e agora?"),
                        kPergunta))
        return;
    if (!ConfereTomador() || recusaDoEnvio())
        return;
    if (Campo(s("CM_NUM_RPS")).isNull() && !Numera())
        return;
    const QString r = m_modulo->EnviaNFSE(m_iCodRps);
    Carrega(m_iCodRps);
    if (r != em) {
        msg().Aviso(DesfechoEnvioNFSe::AposFalha(m_p.DBAUTO(), TabelasRpsNFSe::kFgMaiss, m_iCodRps, DesfechoEnvioNFSe::kFalhou),
                    kAviso);
        return;
    }
    ofereceImpressao();
}

bool TPrepNFseFGMAISS::ExcluirRPS()
{
    if (!ExclusaoRpsNFSe::Confirma(msg()))
        return false;
    if (m_iCodRps > 0 && !ExclusaoRpsNFSe::ExcluiAvisando(m_p, TabelasRpsNFSe::kFgMaiss, m_iCodRps, msg())) {
        Carrega(m_iCodRps);
        return false;
    }
    if (m_iCodRps <= 0)
        msg().Aviso(s("A NFS-e foi excluída com sucesso!"), kAviso);
    m_iCodRps = -1;
    return true;
}
