// Times the network diagnostics' command list as TFrmListaRede runs it (target: under 2 s for the
// whole list, every command answered within its own time-out).
#include "../comum/Cronometro.h"
#include "maintenance/ConfigRede.h"
#include "platform/SystemOps.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 21;
    SystemOps::TSystemOpsReal ops;
    const QList<DiagnosticoRede::TComando> comandos = DiagnosticoRede::Comandos(ops.NomeDoComputador());
    QStringList semResposta;
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        for (const DiagnosticoRede::TResultado& r : DiagnosticoRede::Executa(ops, comandos))
            if (!r.saida.Respondeu() && !semResposta.contains(r.comando.Linha()))
                semResposta << r.comando.Linha() + QStringLiteral(" (") + r.Situacao() + QLatin1Char(')');
        return double(comandos.size());
    });
    QTextStream out(stdout);
    out << LinhaMediana(QStringLiteral("diagnostics' command list (%1 commands)").arg(comandos.size()), c.tempos, 2000) << Qt::endl;
    if (!semResposta.isEmpty()) {
        out << "not answered: " << semResposta.join(QStringLiteral(", ")) << Qt::endl;
        return 1;
    }
    out << "every command answered in every run" << Qt::endl;
    return c.tempos.empty() || c.tempos[c.tempos.size() / 2] > 2000 ? 1 : 0;
}
