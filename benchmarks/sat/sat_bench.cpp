// The SAT CF-e benchmark program.
//   sat_bench [runs]
// A database of the tests' model (company, settings, parties, a product with its tax rows), the
// SAT settings (the simulated library of the build folder, its activation code, the 80-mm roll
// extract to a file), and the simulator's device folder of its own. Each run makes, untimed, a
// service order of 10 parts in a concluded invoice paid in cash; then times receiving's "SAT"
// (TSATFatura::Prepara, as the button runs it) through the CF-e window it opens, whose
// "Transmitir" is pressed as soon as it shows, until the extract's bytes are in the roll's file.
// What the simulator says its calls took is taken off each run. The first run warms up (the
// library, the certificate) and is not counted. A run that sticks anywhere ends the program
// after a minute.
#include "../comum/Cronometro.h"
#include "../comum/FaturaDeOrdem.h"
#include "../comum/Vigia.h"

#include "support/Ambiente.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"
#include "support/SimuladorSat.h"

#include "invoicing/SATFatura.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "fiscal/sat/ConfigSAT.h"
#include "ui/Aplicacao.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPecas = 10;
constexpr double kAlvoMs = 100;
constexpr int kLimiteRodadaS = 60;

// The cashier's answers, by what is asked: the products go in, no services, the buyer not
// identified, sent past the draft's remarks, the extract printed. Everything said is kept for
// the failure's line.
class TRespostasSATBench : public TMensagensRoteiro {
public:
    bool Pergunta(const QString& texto, const QString& titulo) override
    {
        ditas.append({TTipoMensagem::Pergunta, titulo, texto});
        return texto.contains(QStringLiteral("PRODUTOS")) || texto.contains(QStringLiteral("Podem existir problemas"))
               || texto.contains(QStringLiteral("imprimir"));
    }
    QString Ditas() const
    {
        QStringList t;
        for (const auto& d : ditas)
            t << d.titulo + QStringLiteral(": ") + d.texto;
        return t.join(QStringLiteral(" / "));
    }
};

void falha(const QString& motivo)
{
    throw std::runtime_error(motivo.toStdString());
}

// What the simulator's calls took so far, in milliseconds (its tempos.txt).
double tempoDoSAT(const TSimuladorSat& sim)
{
    QFile f(sim.Pasta() + QStringLiteral("/tempos.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    double ns = 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        ns += l.mid(l.indexOf(' ') + 1).toDouble();
    return ns / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    QTextStream saida(stdout);
    const int pedidas = QApplication::arguments().value(1).toInt();
    const int rodadas = pedidas > 0 ? pedidas : 31;
    TVigiaRodadas vigia(kLimiteRodadaS);
    int codigo = 1;
    try {
        if (!Janelas::Existe(QStringLiteral("TFrmPrepDocSAT")))
            falha(QStringLiteral("the CF-e window (TFrmPrepDocSAT) is not in this build"));
        TTesteInstalacao inst;
        inst.CopiaBasesModelo();
        TSimuladorSat sim;
        QTemporaryDir pasta;
        TRespostasSATBench msg;
        TDMPrincipal dm(msg);
        dm.bNaoVerificaStatus = true;
        dm.AtualizaDatabase();
        if (dm.bProblemas)
            falha(QStringLiteral("no database: ") + msg.Ditas());
        FixturaFaturaNFCe::Base(dm, FixturaNFe::kRegimeNormal);
        Instalacao::GravaConfig(QStringLiteral("SAT/CNPJSoftwareHouse"), QStringLiteral("16716114000172"));
        TCfgSAT c = TConfigSAT::Le(dm);
        c.sRegTri = QStringLiteral("3");
        c.sCodAtiv = TSimuladorSat::CodigoAtivacao();
        c.sCaminhoDLL = TSimuladorSat::Biblioteca();
        c.sModImp = QStringLiteral("BOB80");
        c.sCaminhoBobina = pasta.filePath(QStringLiteral("bobina.prn"));
        if (!TConfigSAT(dm).Salva(c, {}))
            falha(QStringLiteral("the SAT settings were not saved: ") + msg.Ditas());

        std::vector<double> tempos;
        for (int i = 0; i <= rodadas; ++i) {
            vigia.passo = "making the run's invoice";
            vigia.rodada = i;
            const int iFat = FaturaDeOrdemPaga(dm, i, kPecas);
            QFile::remove(c.sCaminhoBobina);
            msg.ditas.clear();

            // The CF-e window, as soon as it shows: "Transmitir", the extract in the file, closed.
            bool bMostrada = false, bImpresso = false;
            double fimMs = 0;
            QElapsedTimer t;
            QTimer quandoAbrir;
            quandoAbrir.setInterval(0);
            QObject::connect(&quandoAbrir, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (!w->isVisible() || QByteArray(w->metaObject()->className()) != "TFrmPrepDocSAT")
                        continue;
                    quandoAbrir.stop();
                    bMostrada = true;
                    vigia.passo = "the CF-e window's \"Transmitir\"";
                    if (auto* transmitir = w->findChild<QPushButton*>(QStringLiteral("BtnTransmitir")))
                        transmitir->click();
                    vigia.passo = "the extract's bytes in the roll's file";
                    bImpresso = QFile(c.sCaminhoBobina).size() > 0;
                    fimMs = t.nsecsElapsed() / 1e6;
                    if (auto* d = qobject_cast<QDialog*>(w))
                        d->reject();
                    return;
                }
            });
            quandoAbrir.start();
            const double satAntes = tempoDoSAT(sim);
            vigia.passo = "receiving's \"SAT\"";
            t.start();
            TSATFatura(dm).Prepara(iFat);
            quandoAbrir.stop();
            if (!bMostrada)
                falha(QStringLiteral("the CF-e window was not shown for the invoice (its draft not made?): ") + msg.Ditas());
            if (!bImpresso)
                falha(QStringLiteral("no extract reached the roll's file: ") + msg.Ditas());
            const QString status = LinhaBanco(dm, QStringLiteral("SELECT CM_STA_TUS FROM TAB_SAT_CFE WHERE CM_COD_FATURA = ?"), {iFat})
                                       .value(QStringLiteral("CM_STA_TUS"))
                                       .toString()
                                       .trimmed();
            if (status != QLatin1String("EM"))
                falha(QStringLiteral("the CF-e was not issued (status \"%1\"): ").arg(status) + msg.Ditas());
            if (i > 0)
                tempos.push_back(fimMs - (tempoDoSAT(sim) - satAntes));
        }
        saida << LinhaMediana(QStringLiteral("SAT CF-e of %1 items from \"SAT\" to its extract's bytes, "
                                             "the SAT library's time left out")
                                  .arg(kPecas),
                              tempos, kAlvoMs)
              << "\n";
        codigo = 0;
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << "\n";
    }
    saida.flush();
    return codigo;
}
