#include "fiscal/nfe/emissao/LoteNFe.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

namespace {

using S = TStatusLoteNFe;

const QList<S> kTodosLoteNFe{S::Preparada,         S::Enviada,   S::Autorizada, S::AutorizadaDpec,
                             S::AutorizadaOffline, S::Cancelada, S::Denegada,   S::EnviadaDpec};

} // namespace

TRegraTransicaoLoteNFe RegraTransicaoLoteNFe(TTransicaoLoteNFe t)
{
    switch (t) {
    case TTransicaoLoteNFe::Envio:
        // A DPEC document sent again in normal mode is sent as any other.
        return {S::Enviada, {S::Preparada, S::Enviada, S::EnviadaDpec, S::AutorizadaDpec}};
    case TTransicaoLoteNFe::EnvioSemResposta:
        return {S::Enviada, {S::Preparada, S::Enviada}};
    case TTransicaoLoteNFe::Autorizacao:
        return {S::Autorizada,
                {S::Preparada, S::Enviada, S::EnviadaDpec, S::AutorizadaDpec, S::AutorizadaOffline, S::Autorizada}};
    case TTransicaoLoteNFe::AutorizacaoPeloXml:
        return {S::Autorizada,
                {S::Preparada, S::Enviada, S::EnviadaDpec, S::AutorizadaOffline, S::Denegada, S::Autorizada},
                true};
    case TTransicaoLoteNFe::Denegacao:
        return {S::Denegada, {S::Preparada, S::Enviada, S::EnviadaDpec, S::AutorizadaDpec, S::AutorizadaOffline, S::Denegada}};
    case TTransicaoLoteNFe::Cancelamento:
        return {S::Cancelada, kTodosLoteNFe, true};
    case TTransicaoLoteNFe::Devolucao:
        return {S::Preparada, {S::Preparada, S::Enviada, S::EnviadaDpec, S::AutorizadaDpec}};
    case TTransicaoLoteNFe::ContingenciaOffline:
        return {S::AutorizadaOffline, {S::Preparada, S::AutorizadaOffline}};
    case TTransicaoLoteNFe::ContingenciaDpec:
        return {S::AutorizadaDpec, {S::Preparada, S::Enviada, S::EnviadaDpec, S::AutorizadaDpec}};
    case TTransicaoLoteNFe::RetornoDpec:
        return {S::AutorizadaDpec, {S::Preparada}};
    }
    return {S::Preparada, {}};
}

QString NomeTransicaoLoteNFe(TTransicaoLoteNFe t)
{
    switch (t) {
    case TTransicaoLoteNFe::Envio:
        return s("envio");
    case TTransicaoLoteNFe::EnvioSemResposta:
        return s("envio sem resposta");
    case TTransicaoLoteNFe::Autorizacao:
        return s("autorização");
    case TTransicaoLoteNFe::AutorizacaoPeloXml:
        return s("autorização pelo XML");
    case TTransicaoLoteNFe::Denegacao:
        return s("denegação");
    case TTransicaoLoteNFe::Cancelamento:
        return s("cancelamento");
    case TTransicaoLoteNFe::Devolucao:
        return s("volta a preparada");
    case TTransicaoLoteNFe::ContingenciaOffline:
        return s("contingência offline");
    case TTransicaoLoteNFe::ContingenciaDpec:
        return s("contingência DPEC");
    case TTransicaoLoteNFe::RetornoDpec:
        return s("retorno à DPEC");
    }
    return {};
}

TLoteNFe::TLoteNFe(TDMPrincipal& principal) : m_principal(principal) {}

void TLoteNFe::Cria(int iCodLote, qint64 iIdLote, int iCodDanfe)
{
    const QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork::Exige(db, "TLoteNFe::Cria");
    ExecutaComando(db, s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_ID_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?, ?)"),
                   {iCodLote, iIdLote, iCodDanfe, Codigo(S::Preparada)});
}

bool TLoteNFe::Passa(TTransicaoLoteNFe t, int iCodDanfe)
{
    return move(iCodDanfe, RegraTransicaoLoteNFe(t), NomeTransicaoLoteNFe(t));
}

bool TLoteNFe::CorrigePeloSuporte(int iCodDanfe, TStatusLoteNFe para)
{
    return move(iCodDanfe, {para, kTodosLoteNFe, true}, s("correção pelo suporte"));
}

bool TLoteNFe::Remove(TRemocaoLoteNFe r, int iCodDanfe)
{
    const QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork::Exige(db, "TLoteNFe");
    QString sql;
    QString sNome;
    QVariantList valores{iCodDanfe};
    if (r == TRemocaoLoteNFe::NaoLocalizada) {
        sql = s("DELETE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? AND (CM_STA_TUS IN (?, ?) OR COALESCE(TRIM(CM_STA_TUS), '') = '')");
        valores << Codigo(S::Preparada) << Codigo(S::Enviada);
        sNome = s("remoção de documento não localizado");
    } else {
        sql = s("DELETE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? AND EXISTS (SELECT 1 FROM TAB_CAB_DANFE C "
                "WHERE C.CM_COD_DANFE = TAB_LOTE_DANFE.CM_COD_DANFE AND C.CM_TIP_AMB = 2)");
        sNome = s("remoção na conversão para produção");
    }
    if (ExecutaComando(db, sql, valores) > 0)
        return true;
    const QVariant atual = Sql::Primeiro(db, s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe});
    if (atual.isValid())
        m_principal.RegistraLOGNFE(s("STATUS DO LOTE RECUSADO"),
                                   s("Documento %1: %2 em \"%3\" recusada").arg(iCodDanfe).arg(sNome, atual.toString().trimmed()));
    return false;
}

TStatusLoteNFe TLoteNFe::Status(int iCodDanfe, bool& ok) const
{
    const QVariant v = Sql::Primeiro(m_principal.DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"),
                                     {iCodDanfe});
    ok = false;
    if (!v.isValid())
        return S::Preparada;
    return StrToStatusLoteNFe(ok, v.toString());
}

bool TLoteNFe::move(int iCodDanfe, const TRegraTransicaoLoteNFe& regra, const QString& sNome)
{
    const QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork::Exige(db, "TLoteNFe");
    QString sql = s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = ? WHERE CM_COD_DANFE = ? AND (");
    QVariantList valores{Codigo(regra.para), iCodDanfe};
    if (!regra.de.isEmpty()) {
        sql += s("CM_STA_TUS IN (");
        for (int i = 0; i < regra.de.size(); ++i) {
            sql += i == 0 ? s("?") : s(", ?");
            valores << Codigo(regra.de[i]);
        }
        sql += s(")");
    }
    if (regra.bSemStatus)
        sql += (regra.de.isEmpty() ? s("") : s(" OR ")) + s("COALESCE(TRIM(CM_STA_TUS), '') = ''");
    sql += s(")");
    if (ExecutaComando(db, sql, valores) > 0)
        return true;
    // Refused: a row in a status the transition may not leave (moved by another station, or a
    // move no document makes). A document without a row has no status to refuse.
    const QVariant atual =
        Sql::Primeiro(db, s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe});
    if (atual.isValid())
        m_principal.RegistraLOGNFE(s("STATUS DO LOTE RECUSADO"),
                                   s("Documento %1: %2 de \"%3\" para \"%4\" recusado")
                                       .arg(iCodDanfe)
                                       .arg(sNome, atual.toString().trimmed(), Codigo(regra.para)));
    return false;
}
