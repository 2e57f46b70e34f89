// The cash movement control benchmark program.
//   ctrmovcaixa_bench gera <folder> [movements]   makes ZAVOR.CDB there with every schema script
//                                                 and fills it
//   ctrmovcaixa_bench mede <folder> [runs]        times the control list of one month
// The history is loaded by the engine itself: four registers, cash days of 2,000 movements each
// (one register's day a calendar day, the registers in turn) from 2024-01-01 on, every kind of
// movement. Each measure runs once before timing to warm the page cache.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "cash/CtrMovCaixa.h"
#include "shell/DMPrincipal.h"
#include "shell/Mensagens.h"
#include "shell/ModeloConsulta.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <exception>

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
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    if (!SemEscritasForcadas(db, saida))
        return 1;
    const int nDias = qMax(1, nMovimentos / kMovimentosDia);
    // Day d belongs to register MOD(d, 4) + 1 and to the calendar day d - 1 days after
    // 2024-01-01; movement m of the day every 20 seconds from 08:00, its kind by m mod 12.
    bool ok = ExecutaCarga(db, saida, "TAB_CAD_CXA",
                           QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= %1) DO BEGIN "
                                          "INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) "
                                          "VALUES (1000 + :C, 'CAIXA ' || :C, 'F', 'A'); C = C + 1; END END")
                               .arg(kCaixas))
              && ExecutaCarga(
                  db, saida, "TAB_DIA_CXA and TAB_MOVIMENTO_CAIXA",
                  QStringLiteral("EXECUTE BLOCK AS DECLARE D INTEGER = 1; DECLARE M INTEGER; DECLARE K INTEGER = 1; "
                                 "DECLARE CXA INTEGER; DECLARE DIA DATE; BEGIN WHILE (D <= %1) DO BEGIN "
                                 "CXA = 1000 + MOD(D, %3) + 1; DIA = DATEADD(D - 1 DAY TO DATE '2024-01-01'); "
                                 "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE) "
                                 "VALUES (:D, :CXA, :DIA, 'FECHADO', 200); "
                                 "M = 1; WHILE (M <= %2) DO BEGIN "
                                 "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, "
                                 "CM_VALOR, CM_COD_USR, CM_LOGIN, CM_COD_FATURA, CM_COD_PGT, CM_OBS) VALUES (:K, :CXA, :D, "
                                 "DATEADD(:M * 20 SECOND TO DATEADD(8 HOUR TO CAST(:DIA AS TIMESTAMP))), "
                                 "DECODE(MOD(:M, 12), 0, 'DTR', 1, 'SDIN', 2, 'CAR', 3, 'CHQ', 4, 'BLT', 5, 'DEP', 6, 'SCAR', "
                                 "7, 'REF', 8, 'PRV', 9, 'SBLT', 'DIN'), 10 + MOD(:M * 37, 300), -1, 'SISTEMA', :K, :K, ''); "
                                 "K = K + 1; M = M + 1; END D = D + 1; END END")
                      .arg(nDias)
                      .arg(kMovimentosDia)
                      .arg(kCaixas));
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
    qint64 primeiro = -1;
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        try {
            TModeloConsulta modelo;
            modelo.setQuery(ctr.AbreLista(f));
            const TTotaisMovCaixa t = ctr.Totais(f);
            // The same committed month every run: a total that differs is a fault, not noise.
            if (primeiro == -1)
                primeiro = t.Saldo();
            else if (t.Saldo() != primeiro)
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
