// Drafts of orders (and customer budgets) whose program is gone: found at this station's start
// and at each opening of the order window, and removed as "Cancelar" removes an unsaved order.
#include "orders/Os.h"

#include "database/ErroBanco.h"
#include "platform/Plataforma.h"
#include "shell/modulo/DMPrincipal.h"

#include <QCoreApplication>
#include <QList>
#include <QSqlQuery>

QString TOs::Estacao(TDMPrincipal& principal)
{
    // The name the start gives the station; before it (a tool, a test) the same from the system.
    const QString nome = principal.sNomePC.trimmed().isEmpty()
        ? TDMPrincipal::LimpaString(Plataforma::NomeDoComputador().toUpper())
        : principal.sNomePC;
    return nome.left(50);
}

int TOs::RemoveAbandonadas(TDMPrincipal& principal)
{
    const QString estacao = Estacao(principal);
    const qint64 proprio = QCoreApplication::applicationPid();
    struct TRascunho {
        int iCodOs;
        qint64 iPid;
    };
    QList<TRascunho> rascunhos;
    {
        QSqlQuery q(principal.DBAUTO());
        q.prepare(QStringLiteral("SELECT CM_COD_OS, CM_PID_NOVO FROM TAB_CAD_OS WHERE CM_NUM_OS IS NULL "
                                 "AND (CM_TIP = 'OS' OR (CM_TIP = 'OC' AND CM_TIP_ORC = 'CLI')) "
                                 "AND CM_PC_NOVO = :PC ORDER BY CM_COD_OS"));
        q.bindValue(QStringLiteral(":PC"), estacao);
        Executa(q);
        while (q.next())
            rascunhos.append({q.value(0).toInt(), q.value(1).toLongLong()});
    }
    int removidas = 0;
    for (const TRascunho& r : std::as_const(rascunhos)) {
        // This program's own drafts (its open order window) and those of programs still running.
        if (r.iPid == proprio || Plataforma::ProcessoVivo(r.iPid))
            continue;
        const TDonoRascunho dono{estacao, r.iPid};
        try {
            if (!apagaNaoSalva(principal, r.iCodOs, &dono))
                continue;
            ++removidas;
            principal.RegistraLOG(QStringLiteral("CANCELAROS"),
                                  QStringLiteral("OS NAO SALVA DE PROGRAMA ENCERRADO APAGADA COD:") + QString::number(r.iCodOs));
        } catch (const TErroBanco& e) {
            // Another program of the station removing it at the same moment, or the engine
            // refusing: the draft waits for the next start.
            principal.RegistraLOG(QStringLiteral("CANCELAROS"), e.Mensagem());
        }
    }
    return removidas;
}
