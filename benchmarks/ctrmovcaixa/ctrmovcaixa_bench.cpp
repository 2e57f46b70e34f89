// The cash movement control benchmark program.
//   ctrmovcaixa_bench gera <folder> [movements]   makes ZAVOR.CDB there with every schema script
//                                                 and fills it
//   ctrmovcaixa_bench mede <folder> [runs]        times the control list of one month
// The history is comum/HistoricoCaixa.h's: four registers, cash days of 2,000 movements each.
// Each measure runs once before timing to warm the page cache.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/HistoricoCaixa.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "cash/CtrMovCaixa.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"
#include "ui/ModeloConsulta.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <exception>
#include <optional>

namespace {
QTextStream saida(stdout);

constexpr int kMovimentosDia = 2000;
constexpr int kCaixas = 4;
// The month measured: full of days in every size of the history from 31 days up.
const QDate kInicioMes(2024, 1, 1);
const QDate kFimMes(2024, 1, 31);

int gera(const QString& pasta, int nMovimentos)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    const int nDias = qMax(1, nMovimentos / kMovimentosDia);
    bool ok = CarregaHistoricoCaixa(db, saida, nDias, kMovimentosDia, kCaixas);
    if (!ok)
        return 1;
    ok = EstatisticasCarga(db, saida, {QStringLiteral("TAB_DIA_CXA"), QStringLiteral("TAB_MOVIMENTO_CAIXA")});
    saida << QStringLiteral("%1 cash movements in %2 cash days in %3 (%4 s in all)")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_DIA_CXA")))
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

constexpr double kAlvoMs = 200;

// One filter as the window runs it: the list's statement, its first page into the grid's model,
// and the totals.
void medeFiltro(TDMPrincipal& dm, int rodadas, const QString& nome, const TFiltroMovCaixa& f)
{
    TCtrMovCaixa ctr(dm);
    TFalhas falhas;
    std::optional<TCentavos> primeiro;
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        try {
            TModeloConsulta modelo;
            modelo.setQuery(ctr.AbreLista(f));
            const TTotaisMovCaixa t = ctr.Totais(f);
            // The same committed month every run: a total that differs is a fault, not noise.
            if (!primeiro)
                primeiro = t.Saldo();
            else if (t.Saldo() != *primeiro)
                falhas.conta(QStringLiteral("the balance changed between runs"));
            return modelo.rowCount();
        } catch (const std::exception& e) {
            falhas.conta(QString::fromUtf8(e.what()));
            return 0;
        }
    });
    saida << LinhaCronometragem(nome, c) << Alvo(c, kAlvoMs) << falhas.texto() << Qt::endl;
    // Its two parts alone.
    const TCronometragem lista = Cronometra(rodadas, [&](int) {
        TModeloConsulta modelo;
        modelo.setQuery(ctr.AbreLista(f));
        return modelo.rowCount();
    });
    saida << LinhaCronometragem(QStringLiteral("  of which the list's first page"), lista) << Qt::endl;
    const TCronometragem totais = Cronometra(rodadas, [&](int) {
        ctr.Totais(f);
        return 0;
    });
    saida << LinhaCronometragem(QStringLiteral("  of which the totals"), totais) << Qt::endl;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    QSqlDatabase db = dm.DBAUTO();
    TFiltroMovCaixa mes;
    mes.dIni = kInicioMes;
    mes.dFim = kFimMes;
    saida << QStringLiteral("%1 cash movements, %2 in the month measured")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_DATA >= ? "
                                                    "AND CM_DATA < ?"),
                                     {QDateTime(kInicioMes, QTime(0, 0)), QDateTime(kFimMes.addDays(1), QTime(0, 0))}))
          << Qt::endl;
    medeFiltro(dm, rodadas, QStringLiteral("one month of every register, every kind (list and totals)"), mes);
    TFiltroMovCaixa caixa = mes;
    caixa.iCodCxa = 1002;
    medeFiltro(dm, rodadas, QStringLiteral("one month of one register"), caixa);
    TFiltroMovCaixa sangrias = mes;
    sangrias.bTodos = sangrias.bDin = sangrias.bCard = sangrias.bChq = sangrias.bBlt = sangrias.bTroco = sangrias.bSupri =
        sangrias.bDep = false;
    medeFiltro(dm, rodadas, QStringLiteral("one month of bleeds only"), sangrias);
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede(argc, argv, QStringLiteral("ctrmovcaixa_bench gera <folder> [movements] | mede <folder> [runs]"), gera,
                    500000, mede, 101);
}
