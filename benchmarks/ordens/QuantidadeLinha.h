#pragma once
// Saving one product line's quantity through TPecOs (Edita, Define, Salva: the checks, the post,
// the totals and net values), committed, timed alike for orders and budgets: before each run
// (untimed) abre(run) opens that run's record and its first product line gets a new quantity,
// read back after the run; what goes wrong is counted in f.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"

#include "orders/PecOs.h"
#include "orders/SqlLinhasOs.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QSqlRecord>

#include <functional>

inline TCronometragem CronometraQuantidadeLinha(TDMPrincipal& dm, TMensagensRoteiro& msg, TPecOs& pc, int rodadas,
                                                const std::function<void(int)>& abre, TFalhas& f)
{
    int iRun = 0, iCodPos = 0;
    double dNova = 0;
    const auto prepara = [&] {
        abre(iRun);
        pc.Abre();
        if (pc.Linhas().isEmpty())
            return;
        const QSqlRecord& l = pc.Linhas().first();
        iCodPos = l.value(QStringLiteral("CM_COD_POS")).toInt();
        const double q = l.value(QStringLiteral("CM_QTD_POS")).toDouble();
        dNova = q < 4 ? q + 1 : q - 1;
    };
    prepara();
    return Cronometra(
        rodadas, [&](int) { return pc.Edita(iCodPos) && (pc.Define(QStringLiteral("CM_QTD_POS"), dNova), pc.Salva()) ? 1 : 0; },
        [&] {
            const double gravada =
                SqlLinhasOs::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT CM_QTD_POS FROM TAB_PEC_OS WHERE CM_COD_POS = ?"), {iCodPos})
                    .toDouble();
            if (gravada != dNova)
                f.conta(QStringLiteral("line %1 holds %2, not %3").arg(iCodPos).arg(gravada).arg(dNova));
            if (!msg.ditas.isEmpty())
                f.conta(Ditas(msg));
            ++iRun;
            prepara();
        });
}
