#include "fiscal/nfe/preparacao/PrepNFe.h"

#include "core/Mensagens.h"
#include "core/StatusLoteNFe.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/PadroesPreenchimento.h"
#include "fiscal/nfe/emissao/XmlGuardadoNFe.h"
#include "fiscal/nfe/preparacao/RecalculoNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "fiscal/nfe/preparacao/RegrasOutrosNFe.h"
#include "fiscal/nfe/preparacao/RegrasPisCofinsNFe.h"
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QHash>

TPrepNFe::TPrepNFe(TDMPrincipal& principal)
    : m_principal(principal),
      m_doc(principal.DBAUTO()),
      m_icms(std::make_unique<TRegrasICMSNFe>(*this)),
      m_pisCofins(std::make_unique<TRegrasPisCofinsNFe>(*this)),
      m_outros(std::make_unique<TRegrasOutrosNFe>(*this)),
      m_recalculo(std::make_unique<TRecalculoNFe>(*this)),
      m_totais(std::make_unique<TTotaisNFe>(*this))
{
}

// What a generation has read, by statement and values.
struct TPrepNFe::TLeituras {
    QHash<QString, QVariantMap> linhas;
    QHash<QString, QVariant> valores;
    QHash<QString, std::shared_ptr<const TPadraoPreenchimento>> padroes;
};

TPrepNFe::~TPrepNFe() = default;

namespace {
QString chaveLeituraPrepNFe(const QString& sql, const QVariantList& valores)
{
    QString k = sql;
    for (const QVariant& v : valores)
        k += QChar(0x1F) + QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
    return k;
}
} // namespace

TPrepNFe::TLeiturasDaGeracao::TLeiturasDaGeracao(TPrepNFe& prep) : m_prep(prep)
{
    if (m_prep.m_iGeracoes++ == 0)
        m_prep.m_leituras = std::make_unique<TLeituras>();
}

TPrepNFe::TLeiturasDaGeracao::~TLeiturasDaGeracao()
{
    if (--m_prep.m_iGeracoes == 0)
        m_prep.m_leituras.reset();
}

namespace {
// What le reads for the statement and values, from what the generation kept when it keeps any.
template <class T, class L>
T guardadoPrepNFe(QHash<QString, T>* guardados, const QString& sql, const QVariantList& valores, L le)
{
    if (!guardados)
        return le();
    const QString k = chaveLeituraPrepNFe(sql, valores);
    const auto it = guardados->constFind(k);
    if (it != guardados->constEnd())
        return *it;
    T v = le();
    guardados->insert(k, v);
    return v;
}
} // namespace

QVariantMap TPrepNFe::LinhaCadastro(const QString& sql, const QVariantList& valores)
{
    return guardadoPrepNFe(m_leituras ? &m_leituras->linhas : nullptr, sql, valores,
                           [&] { return Sql::PrimeiraLinha(Db(), sql, valores); });
}

QVariant TPrepNFe::ValorCadastro(const QString& sql, const QVariantList& valores)
{
    return guardadoPrepNFe(m_leituras ? &m_leituras->valores : nullptr, sql, valores, [&] { return Sql::Primeiro(Db(), sql, valores); });
}

std::shared_ptr<const TPadraoPreenchimento> TPrepNFe::PadraoPreenchimento(TTipoPadrao tipo, const QString& sTipo)
{
    const QString k = QString::number(int(tipo)) + QChar(0x1F) + sTipo;
    if (m_leituras) {
        const auto it = m_leituras->padroes.constFind(k);
        if (it != m_leituras->padroes.constEnd())
            return *it;
    }
    TPadroesPreenchimento padroes(m_principal, tipo);
    padroes.Abre(sTipo);
    std::shared_ptr<const TPadraoPreenchimento> p;
    if (padroes.Existe())
        p = std::make_shared<const TPadraoPreenchimento>(padroes.Padrao);
    if (m_leituras)
        m_leituras->padroes.insert(k, p);
    return p;
}

IMensagens& TPrepNFe::Mensagens()
{
    return m_principal.Mensagens();
}

QSqlDatabase TPrepNFe::Db() const
{
    return m_principal.DBAUTO();
}

bool TPrepNFe::Abre(int iCodDanfe)
{
    const bool bAchou = m_doc.Carrega(iCodDanfe);
    if (bAchou) {
        // The party fields follow the opened header, the last that applies winning.
        const TRegistroNFe& cab = m_doc.Cabecalho();
        if (cab.Inteiro(s("CM_COD_CLI")) > 0)
            iCodCli = cab.Inteiro(s("CM_COD_CLI"));
        if (cab.Inteiro(s("CM_COD_FOR")) > 0)
            iCodFor = cab.Inteiro(s("CM_COD_FOR"));
        if (cab.Inteiro(s("CM_COD_SEG")) > 0)
            iCodSeg = cab.Inteiro(s("CM_COD_SEG"));
        if (cab.Inteiro(s("CM_COD_NF")) > 0)
            iCodNF = cab.Inteiro(s("CM_COD_NF"));
    }
    return bAchou;
}

QString TPrepNFe::SituTribICMS(const TRegistroNFe& linha)
{
    if (linha.Texto(s("CM_REG_TRI")).trimmed() == s("S")) {
        const int iCSOSN = linha.Inteiro(s("CM_CSOSN"));
        return iCSOSN > 0 ? QString::number(iCSOSN) : QString();
    }
    return linha.Texto(s("CM_CST")).trimmed();
}

QString TPrepNFe::StatusLote()
{
    if (m_doc.CodDanfe() <= 0)
        return {};
    return Sql::Primeiro(Db(), s("SELECT FIRST 1 CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? ORDER BY CM_COD_LOTE DESC"),
                         {m_doc.CodDanfe()})
        .toString()
        .trimmed();
}

QString TPrepNFe::RecusaOffline()
{
    if (m_doc.CodDanfe() <= 0)
        return {};
    return Sql::Primeiro(Db(), s("SELECT CM_REC_OFFLINE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {m_doc.CodDanfe()})
        .toString()
        .trimmed();
}

bool TPrepNFe::AssinadaPendente()
{
    if (m_doc.CodDanfe() <= 0)
        return false;
    QSqlQuery q = Sql::Consulta(Db(), s("SELECT CM_TIP_EMI, CM_XML_ENTRG, CM_XML_SCAN, CM_PRT_COL FROM TAB_CAB_DANFE "
                                        "WHERE CM_COD_DANFE = ?"),
                                {m_doc.CodDanfe()});
    if (!q.next() || !q.value(3).toString().trimmed().isEmpty())
        return false;
    return XmlGuardadoNFe::AssinadaSemProtocolo((q.value(0).toInt() == 3 ? q.value(2) : q.value(1)).toByteArray());
}

bool TPrepNFe::PodeEditar(const TRegistroNFe* linha)
{
    // A signed attempt whose answer never came (a prepared row only: the others are refused
    // below): the authority may hold that key with these very data.
    if (!bModuloAlterando) {
        const QString sStatus = StatusLote();
        if ((sStatus.isEmpty() || sStatus == Codigo(TStatusLoteNFe::Preparada)) && AssinadaPendente()) {
            const QString sDoc = bNFCe ? s("NFC-e") : s("NF-e");
            Mensagens().Aviso(s("Essa %1 foi assinada e enviada à SEFAZ sem que a resposta chegasse: ela pode ter sido "
                                "autorizada e não pode ser alterada até que a sua situação seja consultada. Clique em "
                                "Transmitir para consultá-la pela chave, ou use \"Consultar na Fazenda\" no controle de %1.")
                                  .arg(sDoc),
                              kAviso);
            return false;
        }
    }
    if (!bModuloAlterando) {
        // A cancelled or denied document keeps its number and its data at the authority for good:
        // what is to be issued again is made anew from its origin.
        const QString sStatus = StatusLote();
        const QString sDoc = bNFCe ? s("NFC-e") : s("NF-e");
        if (sStatus == Codigo(TStatusLoteNFe::Cancelada)) {
            Mensagens().Aviso(s("Essa %1 foi cancelada, portanto, não pode ser modificada.").arg(sDoc), kAviso);
            return false;
        }
        if (sStatus == Codigo(TStatusLoteNFe::Denegada)) {
            Mensagens().Aviso(s("Essa %1 foi denegada, portanto, não pode ser modificada.").arg(sDoc), kAviso);
            return false;
        }
    }
    if (!bModuloAlterando && bNFCe) {
        // What the authority holds or will hold (sent, authorised, kept offline) must stay as it
        // was signed.
        const QString sStatus = StatusLote();
        // An offline NFC-e stays as the customer got it, unless the authority refused it: then it
        // is corrected, to be made again under its number.
        if (sStatus == Codigo(TStatusLoteNFe::AutorizadaOffline) && RecusaOffline().isEmpty()) {
            Mensagens().Aviso(s("Essa NFC-e foi transmitida em contingência offline e não pode ser alterada."), kAviso);
            return false;
        }
        if (sStatus == Codigo(TStatusLoteNFe::Autorizada)) {
            Mensagens().Aviso(s("Essa NF-e já foi enviada e autorizada, portanto, não pode ser modificada."), kAviso);
            return false;
        }
        if (sStatus == Codigo(TStatusLoteNFe::Enviada) || sStatus == Codigo(TStatusLoteNFe::EnviadaDpec) || sStatus == Codigo(TStatusLoteNFe::AutorizadaDpec)) {
            Mensagens().Aviso(s("Essa NFC-e foi enviada, portanto, não pode ser modificada."), kAviso);
            return false;
        }
    } else if (!bModuloAlterando) {
        const QString sStatus = StatusLote();
        // A document the tax authority holds (sent, sent or authorised in DPEC, authorised, also
        // offline) must stay as it was signed.
        if (sStatus == Codigo(TStatusLoteNFe::Enviada) || sStatus == Codigo(TStatusLoteNFe::EnviadaDpec) || sStatus == Codigo(TStatusLoteNFe::AutorizadaDpec)) {
            Mensagens().Aviso(s("Essa NF-e foi enviada, portanto, não pode ser modificada."), kAviso);
            return false;
        }
        if (sStatus == Codigo(TStatusLoteNFe::Autorizada) || sStatus == Codigo(TStatusLoteNFe::AutorizadaOffline)) {
            Mensagens().Aviso(s("Essa NF-e já foi enviada e autorizada, portanto, não pode ser modificada."), kAviso);
            return false;
        }
    }
    if (linha) {
        sRegTriAnt = linha->Texto(s("CM_REG_TRI")).trimmed();
        sICMSAnt = SituTribICMS(*linha);
    }
    return true;
}

TRegistroNFe& TPrepNFe::NovoProduto()
{
    if (!bPermiteInsert)
        throw TErroProgramacao(s("linha de NF-e inserida fora de uma operação que a permite"));
    return m_doc.NovaLinha(kLinhaProduto, m_principal.Incrementa(s("TAB_ITEM_DANFE"), s("CM_COD_ITE_DANFE")));
}

TRegistroNFe& TPrepNFe::NovoServico()
{
    if (!bPermiteInsert)
        throw TErroProgramacao(s("linha de NF-e inserida fora de uma operação que a permite"));
    return m_doc.NovaLinha(kLinhaServico, m_principal.Incrementa(s("TAB_ITEM_DANFE"), s("CM_COD_ITE_DANFE")));
}

void TPrepNFe::GravaProduto(TRegistroNFe& linha)
{
    if (linha.Novo() && linha.Texto(s("CM_ORI_GEM")).trimmed().isEmpty())
        m_icms->PreencheOrigemPadrao(linha);
    QString sAviso;
    if (!bNaoRecalcProd) {
        m_recalculo->VerificaICMS(linha);
        // The day's rules hold whether or not the line follows its values.
        sAviso = m_recalculo->TributosDoDia(linha);
        if (linha.Texto(s("CM_CALC_AUTO")).trimmed() == s("S"))
            m_recalculo->RecalculaProd(linha);
    }
    linha.Grava();
    avisaTributosDoDia(sAviso);
    // While a document is generated its lines come from the catalogue: nothing to ask. A line
    // without an NCM has none to offer the catalogue, whose own would only be blanked.
    if (!bGerandoNFe && !linha.Texto(s("CM_NCM")).trimmed().isEmpty())
        m_recalculo->PerguntaNCM(linha);
    PedeRecalculo();
}

void TPrepNFe::GravaServico(TRegistroNFe& linha)
{
    // A service line is recomputed on every post, whatever its CM_CALC_AUTO.
    const QString sAviso = m_recalculo->TributosDoDia(linha);
    m_recalculo->RecalculaSV(linha);
    linha.Grava();
    avisaTributosDoDia(sAviso);
    PedeRecalculo();
}

void TPrepNFe::avisaTributosDoDia(const QString& sAviso)
{
    // A document made from a source or a run of lines tells its lines at its end, if at all.
    if (!sAviso.isEmpty() && !bGerandoNFe && !bAdiaTotais)
        Mensagens().Informacao(sAviso, kInformacao);
}

QStringList TPrepNFe::AplicaTributosDoDia()
{
    QStringList avisos;
    if (m_doc.CodDanfe() <= 0)
        return avisos;
    bool bMudou = false;
    // A code changed counts as a value taken off: the line's tabs show what the note carries.
    const auto aplica = [&](TRegistroNFe& l, bool bServico) {
        const QString sAviso = m_recalculo->TributosDoDia(l);
        if (!sAviso.isEmpty())
            avisos << sAviso;
        if (l.Alteradas().isEmpty())
            return;
        bMudou = true;
        if (bServico)
            m_recalculo->RecalculaSV(l);
        else if (!bNaoRecalcProd && l.Texto(s("CM_CALC_AUTO")).trimmed() == s("S"))
            m_recalculo->RecalculaProd(l);
        l.Grava();
    };
    try {
        TUnitOfWork uow(Db());
        for (TRegistroNFe& l : m_doc.Produtos())
            aplica(l, false);
        for (TRegistroNFe& l : m_doc.Servicos())
            aplica(l, true);
        if (bMudou)
            m_totais->CalcTotaisNFE();
        uow.Confirma();
    } catch (...) {
        // What the rolled-back unit left in memory is not what the database holds.
        m_doc.Carrega(m_doc.CodDanfe());
        throw;
    }
    return avisos;
}

void TPrepNFe::PedeRecalculo()
{
    if (bAdiaTotais)
        return;
    if (m_doc.Cabecalho().Texto(s("CM_CALC_PADRAO")).trimmed() == s("S"))
        m_totais->CalcTotaisNFE();
}

bool TPrepNFe::CarregaPadrao()
{
    const QString sql = bNFCe ? s("SELECT COUNT(*) FROM TAB_PADROES_NFCE") : s("SELECT COUNT(*) FROM TAB_PADROES_NFE WHERE CM_TIPO = ?");
    const QVariantList params = bNFCe ? QVariantList{} : QVariantList{sPadrao};
    bool bExiste = Sql::Primeiro(Db(), sql, params).toInt() > 0;
    if (!bExiste && bAvisaPadrao && pJanela) {
        const QString sAvisa = Sql::Primeiro(Db(), bNFCe ? s("SELECT FIRST 1 CM_INF_PREENCHE_NFCE FROM TAB_CON_FIG")
                                                         : s("SELECT FIRST 1 CM_INF_PREENCHE_NFE FROM TAB_CON_FIG"))
                                    .toString()
                                    .trimmed();
        if (Texto::StringToBoolean(sAvisa)) {
            if (bNFCe)
                Janelas::AbreModalEsmaecido(s("TFrmInfoPreencheNF"), m_principal, pJanela, {{"bNFCe", true}});
            else
                Janelas::AbreModalEsmaecido(s("TFrmInfoPreencheNF"), m_principal, pJanela, {{"bNFe", true}, {"sPadrao", sPadrao}});
            bExiste = Sql::Primeiro(Db(), sql, params).toInt() > 0;
        }
    }
    bAvisaPadrao = false;
    return bExiste;
}
