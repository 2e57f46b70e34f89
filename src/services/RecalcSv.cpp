/*
 * Recomputes the stored price of services charged by the minute when the minute value of their
 * class changes. ValoresClasses gives a snapshot of the class values, Planeja compares two such
 * snapshots to mark the classes affected, and Recalcula takes those marks and rewrites the prices.
 * In all of them, class code n sits at index n - 1.
 */
#include "services/RecalcSv.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "services/CadSv.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

#include <utility>

QList<TCentavos> TRecalcSv::ValoresClasses(TDMPrincipal& principal)
{
    // A class without a row keeps the default value, so the list has kClasses entries whatever the
    // table holds.
    QList<TCentavos> r(kClasses);
    QSqlQuery q(principal.DBAUTO());
    // The range also protects the indexing below, as a code outside it would fall off the list.
    q.prepare(QStringLiteral("SELECT CM_COD_CLA, CM_VAL_MIN FROM TAB_CAD_CLA WHERE CM_COD_CLA BETWEEN 1 AND :ULTIMA"));
    q.bindValue(QStringLiteral(":ULTIMA"), kClasses);
    Executa(q);
    while (q.next())
        r[q.value(0).toInt() - 1] = TCentavos::DeColuna(q.value(1));
    return r;
}

int TRecalcSv::ContaPorMinuto(TDMPrincipal& principal, int iCodCla)
{
    QSqlQuery q(principal.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SV WHERE CM_COD_CLA = :CLA AND CM_VAL_MIN = 'S'"));
    q.bindValue(QStringLiteral(":CLA"), iCodCla);
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

TRecalcSv::TPlano TRecalcSv::Planeja(TDMPrincipal& principal, const QList<TCentavos>& antes, const QList<TCentavos>& depois)
{
    TPlano plano;
    plano.classes = QList<bool>(kClasses, false);
    bool bMudou = false;
    for (int i = 0; i < kClasses; ++i)
        bMudou = bMudou || antes.value(i) != depois.value(i);
    if (!bMudou)
        return plano;
    for (int i = 0; i < kClasses; ++i) {
        const int qtd = ContaPorMinuto(principal, i + 1);
        plano.iTot += qtd;
        // A class is marked only if its value changed and it has services by the minute; if class
        // 3 changes and has 4 of them, classes[2] becomes true.
        plano.classes[i] = qtd > 0 && antes.value(i) != depois.value(i);
    }
    return plano;
}

// Reads the minute value from the table, not from the plan, so the new class values must be
// visible on this connection before the call.
int TRecalcSv::Recalcula(TDMPrincipal& principal, const QList<bool>& classes, const std::function<void(int feitos)>& progresso)
{
    int feitos = 0;
    TUnitOfWork uow(principal.DBAUTO());
    QSqlQuery valor(principal.DBAUTO());
    QSqlQuery servicos(principal.DBAUTO());
    QSqlQuery grava(principal.DBAUTO());
    valor.prepare(QStringLiteral("SELECT CM_VAL_MIN FROM TAB_CAD_CLA WHERE CM_COD_CLA = :CLA"));
    servicos.prepare(QStringLiteral("SELECT CM_COD_SV, CM_DUR_CAO FROM TAB_CAD_SV WHERE CM_COD_CLA = :CLA AND CM_VAL_MIN = 'S' "
                                    "ORDER BY CM_COD_SV"));
    grava.prepare(QStringLiteral("UPDATE TAB_CAD_SV SET CM_VAL_SV = :VALOR WHERE CM_COD_SV = :COD"));
    for (int i = 0; i < kClasses && i < classes.size(); ++i) {
        if (!classes.at(i))
            continue;
        valor.bindValue(QStringLiteral(":CLA"), i + 1);
        Executa(valor);
        const TCentavos dMinuto = valor.next() ? TCentavos::DeColuna(valor.value(0)) : TCentavos();
        valor.finish();
        servicos.bindValue(QStringLiteral(":CLA"), i + 1);
        Executa(servicos);
        // The services are read in full and the cursor closed before updating, since the updates
        // hit the same table.
        QList<std::pair<int, int>> lista;
        while (servicos.next())
            lista.append({servicos.value(0).toInt(), servicos.value(1).toInt()});
        servicos.finish();
        for (const auto& [cod, duracao] : std::as_const(lista)) {
            grava.bindValue(QStringLiteral(":VALOR"), TCadSv::ValorPorMinuto(duracao, dMinuto.Reais()).ParaColuna());
            grava.bindValue(QStringLiteral(":COD"), cod);
            Executa(grava);
            ++feitos;
            // Calling an empty std::function would throw. The counts reported come before the
            // confirmation below.
            if (progresso)
                progresso(feitos);
        }
    }
    // One confirmation covers every class; an exception in the loop leaves before reaching it.
    uow.Confirma();
    return feitos;
}
