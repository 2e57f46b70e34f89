// The customer balances benchmark program.
//   saldos_bench gera <folder> [customers]   adds customers and the portfolio to the history that
//                                            lancamentos_bench made in the folder
//   saldos_bench mede <folder> [runs]        times the balances over every customer
// The customers are loaded by the engine itself (one EXECUTE BLOCK); the history's customers
// (codes 1 to 40,000 of its documents and payments) are among them. 7,500 orders and 2,500 sales
// of customers over the whole register wait in the portfolio ("CARTEIRA"), which the default rules
// count as open, next to the open bank slips, deposits and planned receipts.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "database/ErroBanco.h"
#include "receivables/FrmSaldoCli.h"
#include "posting/CliBloq.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTableWidget>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoMs = 1000;
// As many orders and sales in the portfolio as one in twenty of the history's.
constexpr int kOrdensCarteira = 7500;
constexpr int kVendasCarteira = 2500;

int gera(const QString& pasta, int nClientes)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    if (ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND")) <= 0) {
        saida << "no payments in " << pasta << ": make the history with lancamentos_bench gera first" << Qt::endl;
        return 1;
    }
    bool ok = ExecutaCarga(db, saida, "TAB_CAD_CLI",
                           QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= %1) DO BEGIN "
                                          "IF (NOT EXISTS (SELECT 1 FROM TAB_CAD_CLI WHERE CM_COD_CLI = :I)) THEN "
                                          "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_PES_SOA, CM_ATI_VO, "
                                          "CM_LIM_CSG, CM_DAT_CAD) VALUES (:I, 'CLIENTE ' || LPAD(MOD(:I * 7919, %1), 6, '0') || "
                                          "' ' || :I, 'FANTASIA ' || LPAD(MOD(:I * 104729, %1), 6, '0'), 'F', 'True', 1000, "
                                          "DATE '2015-01-02'); I = I + 1; END END")
                               .arg(nClientes))
              // The history's documents are all invoiced, and an invoiced order or sale never goes
              // back to the portfolio: the portfolio's are new ones, of customers over the whole
              // register, numbered after the history's.
              && ExecutaCarga(db, saida, "TAB_CAD_OS in the portfolio",
                              QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE B INTEGER; BEGIN "
                                             "SELECT COALESCE(MAX(CM_COD_OS), 0) FROM TAB_CAD_OS INTO :B; "
                                             "WHILE (I <= %1) DO BEGIN "
                                             "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_STA_TUS, CM_DAT_ENT, "
                                             "CM_PLC_VEC, CM_VAL_TOT, CM_VAL_SINAL) VALUES (:B + :I, 'OS', :B + :I, "
                                             "MOD(:I * 7919, %2) + 1, 'CARTEIRA', DATEADD(-MOD(:I, 365) DAY TO CURRENT_DATE), "
                                             "'CAR' || LPAD(MOD(:I, 10000), 4, '0'), 100 + MOD(:I, 900), 0); I = I + 1; END END")
                                  .arg(kOrdensCarteira)
                                  .arg(nClientes))
              && ExecutaCarga(db, saida, "TAB_VND_BAL in the portfolio",
                              QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE B INTEGER; BEGIN "
                                             "SELECT COALESCE(MAX(CM_COD_VND), 0) FROM TAB_VND_BAL INTO :B; "
                                             "WHILE (I <= %1) DO BEGIN "
                                             "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_TIPO, CM_STA_TUS, CM_DAT_VND, "
                                             "CM_VAL_TOT, CM_VAL_SINAL) VALUES (:B + :I, :B + :I, MOD(:I * 104729, %2) + 1, 'VENDA', "
                                             "'CARTEIRA', DATEADD(-MOD(:I, 365) DAY TO CURRENT_TIMESTAMP), 50 + MOD(:I, 400), 0); "
                                             "I = I + 1; END END")
                                  .arg(kVendasCarteira)
                                  .arg(nClientes))
              && EstatisticasCarga(db, saida, {QStringLiteral("TAB_CAD_CLI"), QStringLiteral("TAB_CAD_OS"), QStringLiteral("TAB_VND_BAL")});
    saida << QStringLiteral("%1 customers, %2 orders and %3 sales in the portfolio, %4 payments in %5 (%6 s)")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_STA_TUS = 'CARTEIRA'")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_STA_TUS = 'CARTEIRA'")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND")))
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

QString reais(TCentavos v)
{
    return QString::number(v.Reais(), 'f', 2);
}

// The same committed history every run: one answer differing is a fault, not noise.
struct TResposta {
    int iClientes = -1;
    TCliBloq::TTotais t;
    bool confere(int n, const TCliBloq::TTotais& x, TFalhas& f)
    {
        if (iClientes == -1) {
            iClientes = n;
            t = x;
        } else if (n != iClientes || x.dAtrasado != t.dAtrasado || x.dEmAberto != t.dEmAberto) {
            f.conta(QStringLiteral("the balances changed between runs"));
        }
        return true;
    }
};

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    QSqlDatabase db = dm.DBAUTO();
    saida << QStringLiteral("%1 customers, %2 payments (%3 unsettled), %4 orders and %5 sales in the portfolio")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT IS DISTINCT FROM 'S'")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_STA_TUS = 'CARTEIRA'")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_STA_TUS = 'CARTEIRA'")))
          << Qt::endl;

    // 1. The computation alone: every customer with something counted, by company name.
    TCliBloq regras(dm);
    TFalhas f1;
    TResposta r1;
    const TCliBloq::TFiltro todos;
    const TCronometragem c1 = Cronometra(rodadas, [&](int) {
        try {
            const QList<TCliBloq::TSaldoCliente> s = regras.Saldos(todos);
            TCliBloq::TTotais t;
            for (const TCliBloq::TSaldoCliente& c : s) {
                t.dAtrasado += c.totais.dAtrasado;
                t.dEmAberto += c.totais.dEmAberto;
            }
            r1.confere(s.size(), t, f1);
            return static_cast<int>(s.size());
        } catch (const std::exception& e) {
            f1.conta(QString::fromUtf8(e.what()));
            return 0;
        }
    });
    saida << LinhaCronometragem(QStringLiteral("balances of every customer (TCliBloq::Saldos)"), c1) << Alvo(c1, kAlvoMs)
          << f1.texto() << Qt::endl;
    saida << QStringLiteral("  %1 customers owing: overdue %2, open %3").arg(r1.iClientes).arg(reais(r1.t.dAtrasado)).arg(reais(r1.t.dEmAberto))
          << Qt::endl;

    // The grand totals the same rows give in one statement: they must agree with the list's.
    const TCliBloq::TTotais geral = regras.Totais(todos);
    if (geral.dAtrasado != r1.t.dAtrasado || geral.dEmAberto != r1.t.dEmAberto)
        saida << QStringLiteral("  WRONG: TCliBloq::Totais gives overdue %1, open %2").arg(reais(geral.dAtrasado)).arg(reais(geral.dEmAberto))
              << Qt::endl;

    // 2. The window's filter as the user waits for it: the computation, the list and totals
    // filled, the first customer's detail below.
    TFrmSaldoCli janela(dm);
    janela.show();
    TFalhas f2;
    const TCronometragem c2 = Cronometra(rodadas, [&](int) {
        try {
            janela.Filtra();
            if (janela.EdtGeral->text().isEmpty())
                f2.conta(QStringLiteral("no total shown"));
            return janela.DgGridPgt->rowCount();
        } catch (const std::exception& e) {
            f2.conta(QString::fromUtf8(e.what()));
            return 0;
        }
    });
    saida << LinhaCronometragem(QStringLiteral("the balances window's filter over every customer (TFrmSaldoCli::Filtra)"), c2)
          << Alvo(c2, kAlvoMs) << f2.texto() << Qt::endl;
    saida << QStringLiteral("  shown: %1 customers, \"A receber:\" %2").arg(janela.DgGridPgt->rowCount()).arg(janela.EdtGeral->text())
          << Qt::endl;
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede<QApplication>(argc, argv, QStringLiteral("saldos_bench gera <folder> [customers] | mede <folder> [runs]"), gera,
                                  100000, mede, 11);
}
