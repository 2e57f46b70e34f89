// Drafts of orders (and customer budgets) whose program is gone: found at this station's start
// and at each opening of the order window, and removed as "Cancelar" removes an unsaved order.
#include "orders/Os.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Rascunhos.h"

#include <QList>

QString TOs::Estacao(TDMPrincipal& principal)
{
    return Rascunhos::Estacao(principal);
}

int TOs::RemoveAbandonadas(TDMPrincipal& principal)
{
    const QString estacao = Estacao(principal);
    int removidas = 0;
    const QString sql = QStringLiteral("SELECT CM_COD_OS, CM_PID_NOVO FROM TAB_CAD_OS WHERE CM_NUM_OS IS NULL "
                                       "AND (CM_TIP = 'OS' OR (CM_TIP = 'OC' AND CM_TIP_ORC IN ('CLI', 'AVU'))) "
                                       "AND CM_PC_NOVO = ? ORDER BY CM_COD_OS");
    const QList<Rascunhos::TAbandonado> abandonados = Rascunhos::Abandonados(principal.DBAUTO(), sql, {estacao});
    for (const Rascunhos::TAbandonado& r : abandonados) {
        const TDonoRascunho dono{estacao, r.iPid};
        try {
            if (!apagaNaoSalva(principal, r.iCod, &dono))
                continue;
            ++removidas;
            principal.RegistraLOG(QStringLiteral("CANCELAROS"),
                                  QStringLiteral("OS NAO SALVA DE PROGRAMA ENCERRADO APAGADA COD:") + QString::number(r.iCod));
        } catch (const TErroBanco& e) {
            // Another program of the station removing it at the same moment, or the engine
            // refusing: the draft waits for the next start.
            principal.RegistraLOG(QStringLiteral("CANCELAROS"), e.Mensagem());
        }
    }
    return removidas;
}
