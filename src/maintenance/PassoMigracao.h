#pragma once
// One step of the migration of a database of the older program's model: the runner at the start
// asks each step whether the database still holds what it migrates, runs it with the progress
// it reports, and records the step's marker only when it ended well. A step is restartable: each
// document it moves is one unit of work with its own marker, so a rerun after a crash skips what
// is done and never doubles a row.
#include <QString>

#include <functional>
#include <vector>

class TDMPrincipal;

struct TProgressoMigracao {
    std::function<void(int)> defineMaximo;          // the rows the step walks
    std::function<void(int)> avanca;                // rows done so far
    std::function<void(const QString&)> informa;    // the line shown and written to the maintenance log
};

struct TPassoMigracao {
    QString sNome;                                  // the marker recorded when the step is done
    // Whether the database still holds older rows this step moves.
    std::function<bool(TDMPrincipal&)> precisa;
    // False with the reason; what was done before a failure stays done and is skipped by a rerun.
    std::function<bool(TDMPrincipal&, const TProgressoMigracao&, QString& erro)> executa;
};

using TPassosMigracao = std::vector<TPassoMigracao>;

// A step's walk over its rows, reported as it goes: the maximum once, each row done, the lines.
struct TAvancoMigracao {
    const TProgressoMigracao& p;
    int feitos = 0;
    void maximo(int n)
    {
        feitos = 0;
        if (p.defineMaximo)
            p.defineMaximo(n);
        if (p.avanca)
            p.avanca(0);
    }
    void passo()
    {
        if (p.avanca)
            p.avanca(++feitos);
    }
    void linha(const QString& s) const
    {
        if (p.informa)
            p.informa(s);
    }
};
