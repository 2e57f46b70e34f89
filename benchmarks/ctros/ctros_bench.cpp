// The service-order control benchmark program.
//   ctros_bench gera <folder> [orders] [lines]   makes ZAVOR.CDB there (the service-order
//                                                benchmark's generator) and fills it
//   ctros_bench mede <folder> [runs]             times the control's reads of one month
// Each run reads another of the history's last twelve months; the first run warms the page cache
// and is not counted.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "ordens_bench.h"

#include "receivables/CtrOs.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoMs = 300;

int mede(TDMPrincipal& dm, TMensagensRoteiro& msg, int nOs, int rodadas)
{
    QSqlQuery q(dm.DBAUTO());
    q.exec(QStringLiteral("SELECT MAX(CM_DAT_ENT) FROM TAB_CAD_OS WHERE CM_TIP = 'OS'"));
    const QDate ultima = q.next() ? q.value(0).toDate() : QDate();
    if (!ultima.isValid()) {
        saida << "no order has an entry date" << Qt::endl;
        return 1;
    }
    // The item list takes only orders whose customer is registered; the history has none, so the
    // customers of its orders are registered once, before the first measure (the code after the
    // name, as one name stands for several customers there).
    QSqlDatabase db = dm.DBAUTO();
    db.transaction();
    QSqlQuery c(db);
    if (!c.exec(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) "
                               "SELECT O.CM_COD_CLI, MIN(O.CM_NOM_CLI) || ' ' || O.CM_COD_CLI, 'True' FROM TAB_CAD_OS O WHERE O.CM_COD_CLI > 1 "
                               "AND NOT EXISTS (SELECT 1 FROM TAB_CAD_CLI C WHERE C.CM_COD_CLI = O.CM_COD_CLI) "
                               "GROUP BY O.CM_COD_CLI"))
        || !db.commit()) {
        saida << "the customers could not be registered: " << c.lastError().text() << Qt::endl;
        db.rollback();
        return 1;
    }
    TCtrOs ctr(dm);
    // Month i of the last twelve, whole, as the period box sets it.
    const auto mes = [&](int i) {
        TFiltroCtrOs f;
        const QDate d = ultima.addMonths(-(i % 12));
        f.dIni = QDate(d.year(), d.month(), 1);
        f.dFim = f.dIni.addMonths(1).addDays(-1);
        return f;
    };
    const auto mede1 = [&](const QString& nome, const std::function<int(const TFiltroCtrOs&)>& roda) {
        TFalhas falhas;
        const TCronometragem c = Cronometra(rodadas, [&](int i) {
            try {
                return roda(mes(i));
            } catch (const std::exception& e) {
                falhas.conta(QString::fromUtf8(e.what()));
                return 0;
            }
        });
        saida << LinhaCronometragem(nome, c) << Alvo(c, kAlvoMs) << falhas.texto() << Qt::endl;
    };
    saida << QStringLiteral("%1 orders; each run another of the last twelve months (\"rows\": the rows read)").arg(nOs) << Qt::endl;
    mede1(QStringLiteral("the month's orders and totals (TCtrOs::AbreLista, Totais)"), [&](const TFiltroCtrOs& f) {
        QSqlQuery l = ctr.AbreLista(f);
        int n = 0;
        while (l.next())
            ++n;
        ctr.Totais(f);
        return n;
    });
    mede1(QStringLiteral("the month's item list (TCtrOs::AbreItens)"), [&](const TFiltroCtrOs& f) {
        QSqlQuery l = ctr.AbreItens(f);
        int n = 0;
        while (l.next())
            ++n;
        return n;
    });
    mede1(QStringLiteral("the month's payments summary (TCtrOs::Pagamentos)"), [&](const TFiltroCtrOs& f) {
        ctr.Pagamentos(f);
        return 1;
    });
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return ProgramaOrdens(argc, argv, QStringLiteral("ctros_bench"), mede);
}
