#pragma once
// How the benchmark programs time a search: one run to warm the page cache, then N timed runs,
// reported as one line of median, minimum and maximum in milliseconds with the rows of the list.
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

struct TCronometragem {
    std::vector<double> tempos; // milliseconds, sorted
    double linhas = 0;          // rows of the list, on average
    int iMaisLenta = 0;         // the run number of the slowest run
};

// roda(i) runs the search of run i (0 is the warm-up) and answers the rows it listed; depois()
// runs after each run, untimed (closing a window the run opened ...).
template <typename F, typename G>
TCronometragem Cronometra(int rodadas, F&& roda, G&& depois)
{
    TCronometragem c;
    double total = 0;
    double pior = -1;
    roda(0);
    depois();
    for (int i = 1; i <= rodadas; ++i) {
        QElapsedTimer t;
        t.start();
        total += roda(i);
        const double ms = t.nsecsElapsed() / 1e6;
        depois();
        c.tempos.push_back(ms);
        if (ms > pior) {
            pior = ms;
            c.iMaisLenta = i;
        }
    }
    std::sort(c.tempos.begin(), c.tempos.end());
    c.linhas = rodadas > 0 ? total / rodadas : 0;
    return c;
}

template <typename F>
TCronometragem Cronometra(int rodadas, F&& roda)
{
    return Cronometra(rodadas, std::forward<F>(roda), [] {});
}

// "name: median M ms  min m ms  max X ms  (N runs, R rows on the first page on average<extra>)"
inline QString LinhaCronometragem(const QString& nome, const TCronometragem& c, const QString& extra = {})
{
    if (c.tempos.empty())
        return nome + QStringLiteral(": no runs");
    return QStringLiteral("%1: median %2 ms  min %3 ms  max %4 ms  (%5 runs, %6 rows on the first page on average%7)")
        .arg(nome)
        .arg(c.tempos[c.tempos.size() / 2], 0, 'f', 1)
        .arg(c.tempos.front(), 0, 'f', 1)
        .arg(c.tempos.back(), 0, 'f', 1)
        .arg(c.tempos.size())
        .arg(c.linhas, 0, 'f', 1)
        .arg(extra);
}

// "  [within the N ms target]" or "  [OVER the N ms target]" after a measure, by its median.
inline QString Alvo(const TCronometragem& c, double alvoMs)
{
    if (c.tempos.empty())
        return {};
    return QString::fromLatin1(c.tempos[c.tempos.size() / 2] <= alvoMs ? "  [within the %1 ms target]" : "  [OVER the %1 ms target]")
        .arg(alvoMs);
}

// "what: median M ms  min m ms  max X ms  (N runs)" and the target after it, from the times of
// the runs (sorted here).
inline QString LinhaMediana(const QString& sOque, std::vector<double> tempos, double alvoMs)
{
    std::sort(tempos.begin(), tempos.end());
    TCronometragem c;
    c.tempos = tempos;
    if (tempos.empty())
        return sOque + QStringLiteral(": no runs");
    return QStringLiteral("%1: median %2 ms  min %3 ms  max %4 ms  (%5 runs)")
               .arg(sOque)
               .arg(tempos[tempos.size() / 2], 0, 'f', 1)
               .arg(tempos.front(), 0, 'f', 1)
               .arg(tempos.back(), 0, 'f', 1)
               .arg(tempos.size())
           + Alvo(c, alvoMs);
}

// What went wrong during the runs, told once after the measure's line.
struct TFalhas {
    int iRuns = 0;
    QString sPrimeira;
    void conta(const QString& s)
    {
        if (iRuns++ == 0)
            sPrimeira = s;
    }
    QString texto() const
    {
        return iRuns == 0 ? QString() : QStringLiteral("  %1 runs went wrong, first: %2").arg(iRuns).arg(sPrimeira);
    }
};

// The target after a measure, unless a run went wrong: a time of runs that failed meets no
// target, so the line says FAILED and what went wrong instead.
inline QString AlvoOuFalhas(const TCronometragem& c, double alvoMs, const TFalhas& f)
{
    return f.iRuns == 0 ? Alvo(c, alvoMs) : QStringLiteral("  [FAILED]") + f.texto();
}
