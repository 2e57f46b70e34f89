#pragma once
// What the parts of the service-order benchmark program share.
#include <QString>
#include <QTextStream>

#include <functional>

struct TTamanhosOrdens {
    int iOrdens = 200000;   // TAB_CAD_OS rows of kind "OS"
    int iLinhas = 2000000;  // TAB_PEC_OS and TAB_SVC_OS rows together
};

// The orders the benchmark opens and saves: this many, spread over the keys, 25 product and 25
// service lines each, "EM ABERTO".
constexpr int kOrdensMedidas = 32;
constexpr int kLinhasMedidas = 50;
// The key of measured order n (0 .. kOrdensMedidas - 1) among iOrdens orders.
inline int ChaveMedida(int iOrdens, int n)
{
    const int passo = iOrdens / kOrdensMedidas;
    return n * passo + passo / 2 + 1;
}

// Makes ZAVOR.CDB in the folder with every schema script and fills it. 0 when done.
int GeraOrdens(const QString& pasta, const TTamanhosOrdens& t, QTextStream& saida);

class TDMPrincipal;
class TMensagensRoteiro;
// The "OS" orders of the history in the module's database; 0, told on saida, when there are too
// few to measure.
int OrdensDoHistorico(TDMPrincipal& dm, const QString& pasta, QTextStream& saida);

// The main of a program over this history: `gera <folder> [orders] [lines]` makes it,
// `mede <folder> [runs]` runs mede (31 runs by default) under a QApplication; a failure escaping
// is written out with exit code 1, a wrong command line gets the usage and 2.
int ProgramaOrdens(int argc, char** argv, const QString& sPrograma, const std::function<int(const QString&, int)>& mede);

// The same for a measure over the opened history: the module connected to the folder's database
// (its pending scripts run), the orders counted, and mede(module, what it said, orders, runs)
// called; 1 when the database cannot be opened or holds too few orders.
using MedeHistorico = std::function<int(TDMPrincipal& dm, TMensagensRoteiro& msg, int nOs, int rodadas)>;
int ProgramaOrdens(int argc, char** argv, const QString& sPrograma, const MedeHistorico& mede);
