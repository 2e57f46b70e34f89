// The customer budget benchmark program.
//   orcamentos_bench gera <folder> [rows] [lines]   makes ZAVOR.CDB there (the service-order
//                                                   benchmark's generator), then turns its measured
//                                                   50-line orders into customer budgets
//   orcamentos_bench mede <folder> [runs]           times opening and saving a budget
// Each measure runs once before timing to warm the page cache, and each run takes another of the
// 50-line budgets spread over the database.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "QuantidadeLinha.h"
#include "ordens_bench.h"

#include "orders/Os.h"
#include "orders/PecOs.h"
#include "orders/SqlLinhasOs.h"
#include "orders/SvcOs.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoMs = 100;

// The measured rows are found among all rows of the history, orders and budgets alike.
int totalLinhasOs(TDMPrincipal& dm)
{
    return SqlLinhasOs::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")).toInt();
}

// The measured orders become open customer budgets numbered 1 to 32, their lines and consumables
// of the budgets' kind (which hands their stock back) and without payment control; the budgets'
// series goes on after them.
int viraOrcamentos(const QString& pasta)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    QSqlDatabase db = dm.DBAUTO();
    const int n = totalLinhasOs(dm);
    db.transaction();
    for (int i = 0; i < kOrdensMedidas; ++i) {
        const int cod = ChaveMedida(n, i);
        for (const QString& sql :
             {QStringLiteral("UPDATE TAB_CAD_OS SET CM_TIP = 'OC', CM_TIP_ORC = 'CLI', CM_NAO_APR = 'False', CM_NUM_OS = ? "
                             "WHERE CM_COD_OS = ?"),
              QStringLiteral("UPDATE TAB_PEC_OS SET CM_TIP = 'OC', CM_NUM_OS = ? WHERE CM_COD_OS = ?"),
              QStringLiteral("UPDATE TAB_SVC_OS SET CM_TIP = 'OC', CM_NUM_OS = ? WHERE CM_COD_OS = ?")}) {
            QSqlQuery q(db);
            q.prepare(sql);
            q.addBindValue(i + 1);
            q.addBindValue(cod);
            if (!q.exec()) {
                saida << "failed: " << q.lastError().text() << Qt::endl;
                db.rollback();
                return 1;
            }
        }
        for (const QString& sql : {QStringLiteral("UPDATE TAB_INSUMO_OS SET CM_TIPO = 'OC' WHERE CM_COD_OS = ?"),
                                   QStringLiteral("DELETE FROM TAB_CTR_PGT WHERE CM_COD_OS = ?")}) {
            QSqlQuery q(db);
            q.prepare(sql);
            q.addBindValue(cod);
            q.exec();
        }
    }
    QSqlQuery g(db);
    g.exec(QStringLiteral("SELECT GEN_ID(GER_OC_CLI_NUM, %1 - GEN_ID(GER_OC_CLI_NUM, 0)) FROM RDB$DATABASE").arg(kOrdensMedidas));
    db.commit();
    saida << kOrdensMedidas << " measured orders made customer budgets" << Qt::endl;
    return 0;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    const int n = totalLinhasOs(dm);
    const int nOrc = SqlLinhasOs::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_TIP = 'OC' "
                                                                         "AND CM_TIP_ORC = 'CLI'"))
                         .toInt();
    if (nOrc < kOrdensMedidas) {
        saida << "no budgets in " << pasta << Qt::endl;
        return 1;
    }
    saida << QStringLiteral("%1 rows of TAB_CAD_OS, %2 of them customer budgets; each run on another of %3 budgets of 50 lines")
                 .arg(n)
                 .arg(nOrc)
                 .arg(kOrdensMedidas)
          << Qt::endl;
    const auto chave = [&](int i) { return ChaveMedida(n, i % kOrdensMedidas); };

    TOs orc(dm, TOs::Orcamento);
    TPecOs pc(dm, orc);
    TSvcOs sv(dm, orc);
    pc.LeDireitos();

    // 1. Opening a budget: the record, its product lines, its own and outsourced service lines.
    {
        TFalhas f;
        const TCronometragem c = Cronometra(rodadas, [&](int i) {
            if (!orc.Abre(chave(i)))
                f.conta(QStringLiteral("budget %1 not found").arg(chave(i)));
            pc.Abre();
            const int nl = static_cast<int>(pc.Linhas().size() + sv.Linhas(false).size() + sv.Linhas(true).size());
            if (nl != kLinhasMedidas)
                f.conta(QStringLiteral("budget %1 has %2 lines").arg(chave(i)).arg(nl));
            return nl;
        });
        saida << LinhaCronometragem(QStringLiteral("opening a 50-line budget (TOs::Abre, TPecOs::Abre, the service lines)"), c)
              << Alvo(c, kAlvoMs) << f.texto() << Qt::endl;
    }

    // 2. Saving a change of the header: the prism typed, then "Salvar" (the checks, the empty
    // lines removed, the changed columns written), committed.
    {
        TFalhas f;
        int iRun = 0;
        QString sPrisma;
        const auto prepara = [&] {
            orc.Abre(chave(iRun));
            sPrisma = orc.Texto(QStringLiteral("CM_PRI_OS")) == QLatin1String("A1") ? QStringLiteral("B2") : QStringLiteral("A1");
        };
        prepara();
        const TCronometragem c = Cronometra(
            rodadas, [&](int) { return orc.DefineCampo(QStringLiteral("CM_PRI_OS"), sPrisma) && orc.Salva() ? 1 : 0; },
            [&] {
                const QString gravado = SqlLinhasOs::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT CM_PRI_OS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                                              {chave(iRun)})
                                            .toString();
                if (gravado != sPrisma)
                    f.conta(QStringLiteral("budget %1 holds %2, not %3").arg(chave(iRun)).arg(gravado, sPrisma));
                if (!msg.ditas.isEmpty())
                    f.conta(Ditas(msg));
                ++iRun;
                prepara();
            });
        saida << LinhaCronometragem(QStringLiteral("saving a change of a budget's header (TOs::DefineCampo, Salva), committed"), c)
              << Alvo(c, kAlvoMs) << f.texto() << Qt::endl;
    }

    // 3. Saving one product line's quantity: TPecOs::Edita, Define, Salva (the checks, the post,
    // the budget's totals and net values), committed.
    {
        TFalhas f;
        const TCronometragem c = CronometraQuantidadeLinha(dm, msg, pc, rodadas, [&](int i) { orc.Abre(chave(i)); }, f);
        saida << LinhaCronometragem(QStringLiteral("saving one product line's quantity of a budget (TPecOs::Edita, Define, Salva), "
                                                   "committed"),
                                    c)
              << Alvo(c, kAlvoMs) << f.texto() << Qt::endl;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // "orcamentos" turns the measured orders of a made history into budgets (again: it is
    // idempotent); it runs in a process of its own, the database driver living with the first
    // application object of a process.
    if (argc >= 3 && QByteArray(argv[1]) == "orcamentos") {
        QApplication app(argc, argv);
        try {
            return viraOrcamentos(QString::fromLocal8Bit(argv[2]));
        } catch (const std::exception& e) {
            saida << "failed: " << e.what() << Qt::endl;
            return 1;
        }
    }
    return ProgramaOrdens(argc, argv, QStringLiteral("orcamentos_bench"), mede);
}
