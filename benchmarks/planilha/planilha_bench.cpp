// Reads a catalogue spreadsheet through the catalogue import's reader, every cell of every row,
// and reports the median time, the rows per second and the memory the process peaked at.
//   planilha_bench <file> [runs]
#include "../comum/Cronometro.h"
#include "imports/Planilha.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <sys/resource.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        saida << "usage: planilha_bench <file> [runs]" << Qt::endl;
        return 2;
    }
    const QString arquivo = a.at(1);
    const int rodadas = a.value(2).toInt() > 0 ? a.value(2).toInt() : 5;
    QString erro;
    int linhas = 0;
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        TPlanilha p;
        if (!p.Abre(arquivo, erro))
            return 0.0;
        QStringList celulas;
        linhas = 0;
        while (p.Proxima(celulas))
            ++linhas;
        return double(linhas);
    });
    if (!erro.isEmpty()) {
        saida << "failed: " << erro << Qt::endl;
        return 1;
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const double mediana = c.tempos[c.tempos.size() / 2];
    saida << LinhaMediana(QFileInfo(arquivo).fileName() + QStringLiteral(" opened and read"), c.tempos, 1e12).section(QStringLiteral("  ["), 0, 0)
          << QStringLiteral("  %1 rows, %2 rows/s, peak memory %3 MB, file %4 KB")
                 .arg(linhas)
                 .arg(qRound64(linhas / (mediana / 1000.0)))
                 .arg(uso.ru_maxrss / 1024)
                 .arg(QFileInfo(arquivo).size() / 1024)
          << Qt::endl;
    return 0;
}
