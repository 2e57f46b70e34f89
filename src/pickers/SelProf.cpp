#include "pickers/SelProf.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

QList<TSelProf::TProfissional> TSelProf::Filtra(const QString& sTexto, bool bComecaCom)
{
    // The departments' register comes with the staff subsystem: until then the column is empty.
    const bool bDepartamentos = m_p.TemTabela(s("TAB_CAD_DEPTO"));
    QString sql = s("SELECT F.CM_COD_FUN, F.CM_NOM_FUN, F.CM_APL_FUN, F.CM_SEC_AO, ") +
                  (bDepartamentos ? s("D.CM_DESCRICAO FROM TAB_CAD_FUN F LEFT JOIN TAB_CAD_DEPTO D ON D.CM_COD_DEPTO = F.CM_COD_DEPTO")
                                  : s("CAST(NULL AS VARCHAR(1)) FROM TAB_CAD_FUN F")) +
                  s(" WHERE F.CM_DAT_DEM IS NULL");
    QVariantList valores;
    if (!sTexto.trimmed().isEmpty()) {
        const QString padrao = bComecaCom ? sTexto + s("%") : s("%") + sTexto + s("%");
        sql += s(" AND (F.CM_NOM_FUN LIKE ? OR F.CM_APL_FUN LIKE ?)");
        valores << padrao << padrao;
    }
    sql += s(" ORDER BY F.CM_NOM_FUN, F.CM_COD_FUN");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    QList<TProfissional> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                  q.value(3).toString().trimmed(), q.value(4).toString().trimmed()});
    return r;
}

std::optional<int> TSelProf::Seleciona(const QList<TProfissional>& lista, int iLinha)
{
    if (lista.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum profissional na grade para ser selecionado."), s("Aviso"));
        return std::nullopt;
    }
    return lista.at(iLinha >= 0 && iLinha < lista.size() ? iLinha : 0).iCodigo;
}
