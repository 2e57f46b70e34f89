// The order made ready for its output window (the F9 button of the order window).
#include "orders/Os.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

bool TOs::PreparaImpressao()
{
    if (!TemOS())
        return false;
    const int cod = Codigo();
    QSqlDatabase db = m_p.DBAUTO();
    try {
        // Lines left empty (no description, nothing worth) would print as blank items.
        TUnitOfWork u(db);
        Sql::Consulta(db, s("DELETE FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_DES_PEC IS NULL AND COALESCE(CM_VAL_TOT, 0) = 0"), {cod});
        Sql::Consulta(db, s("DELETE FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_DES_SOS IS NULL AND COALESCE(CM_VAL_TOT, 0) = 0"), {cod});
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(s("Não foi possível remover as linhas vazias da OS: ") + e.Mensagem(), s("ERRO"));
        return false;
    }
    // Its answer says whether the discount was looked at again; a post it could not make leaves
    // the order in edit.
    RecalcOs();
    if (Pendente())
        return false;
    return profissionaisInformados();
}
