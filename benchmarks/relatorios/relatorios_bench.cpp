// The reports benchmark program.
//   relatorios_bench gera <folder> [orders] [lines]   the service-order benchmark's history, the
//                                                     register topped up to 200,000 products and
//                                                     stock entries for the sold ones
//   relatorios_bench mede <folder> [runs]             times the reports on it
// Each measure goes through the reports' own logic (RelatEst, LucroPC, CurvaABC, Estatistica);
// the first run warms the page cache and is not counted.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "ordens_bench.h"

#include "context/DMPrincipal.h"
#include "statistics/CurvaABC.h"
#include "statistics/Estatistica.h"
#include "statistics/LucroPC.h"
#include "statistics/RelatEst.h"
#include "ui/Mensagens.h"
#include "ui/ModeloConsulta.h"

#include <QApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

constexpr int kProdutosTotal = 200000;
constexpr int kEntradasPorProduto = 12;

// The register topped up and the entries of the sold products, each in one engine statement.
int completa(const QString& pasta)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    const bool ok =
        ExecutaCarga(db, saida, "TAB_CAD_PROD topped up",
                     QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER; DECLARE N INTEGER; BEGIN "
                                    "SELECT COALESCE(MAX(CM_COD_EST), 0) FROM TAB_CAD_PROD INTO :N; I = N + 1; "
                                    "WHILE (I <= %1) DO BEGIN "
                                    "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_STA_TUS, "
                                    "CM_VAL_CMP) VALUES (:I, 'PRODUTO ' || :I, 'UN', 'L' || :I, 'F' || :I, "
                                    "IIF(MOD(:I, 25) = 0, 'IN', 'AT'), MOD(:I, 300) + 1); I = I + 1; END END")
                         .arg(kProdutosTotal))
        && ExecutaCarga(db, saida, "TAB_ITE_NF (entries of the sold products)",
                        QStringLiteral("EXECUTE BLOCK AS DECLARE E INTEGER; DECLARE K INTEGER = 0; DECLARE J INTEGER; "
                                       "DECLARE D DATE; BEGIN "
                                       "SELECT MIN(DATA) FROM HIST_SAI INTO :D; "
                                       "FOR SELECT DISTINCT CODEST FROM HIST_SAI INTO :E DO BEGIN J = 0; "
                                       "WHILE (J < %1) DO BEGIN K = K + 1; "
                                       "INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_CUSTO_UNI, CM_DAT_ENT) "
                                       "VALUES (:K, :E, 500, MOD(:E + :J, 90) + 5, DATEADD(:J * 300 DAY TO :D) - 30); "
                                       "J = J + 1; END END END")
                            .arg(kEntradasPorProduto))
        && EstatisticasCarga(db, saida, {QStringLiteral("TAB_CAD_PROD"), QStringLiteral("TAB_ITE_NF")});
    return ok ? 0 : 1;
}

int mede(TDMPrincipal& dm, TMensagensRoteiro& msg, int nOs, int rodadas)
{
    QSqlQuery q(dm.DBAUTO());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD"));
    const int nProd = q.next() ? q.value(0).toInt() : 0;
    q.exec(QStringLiteral("SELECT MAX(DATA) FROM HIST_SAI"));
    const QDate ultima = q.next() ? q.value(0).toDate() : QDate();
    if (!ultima.isValid()) {
        saida << "no outputs in the history" << Qt::endl;
        return 1;
    }
    saida << QStringLiteral("%1 orders, %2 products; the months and years counted back from %3")
                 .arg(nOs)
                 .arg(nProd)
                 .arg(ultima.toString(QStringLiteral("dd/MM/yyyy")))
          << Qt::endl;
    const auto mede1 = [&](const QString& nome, double alvo, const std::function<int(int)>& roda) {
        TFalhas falhas;
        const TCronometragem c = Cronometra(rodadas, [&](int i) {
            try {
                return roda(i);
            } catch (const std::exception& e) {
                falhas.conta(QString::fromUtf8(e.what()));
                return 0;
            }
        });
        saida << LinhaCronometragem(nome, c) << Alvo(c, alvo) << falhas.texto() << Qt::endl;
    };
    // As the window shows it: the grid's first rows (it reads the rest as it scrolls) and the counters.
    TModeloConsulta modelo;
    mede1(QStringLiteral("product list with its counters and stock value (RelatEst)"), 500, [&](int i) {
        RelatEst::TFiltro f;
        f.situacao = i % 2 ? RelatEst::TSituacao::Todos : RelatEst::TSituacao::Falta;
        f.iOrdem = 0;
        RelatEst::AbreModelo(modelo, dm, RelatEst::Consulta(dm, f));
        RelatEst::Contadores(dm, f);
        return modelo.rowCount();
    });
    // Month i of the last twelve.
    const auto mes = [&](int i, QDate& de, QDate& ate) {
        const QDate d = ultima.addMonths(-(i % 12));
        de = QDate(d.year(), d.month(), 1);
        ate = de.addMonths(1).addDays(-1);
    };
    int passos = 0;
    mede1(QStringLiteral("a month's first-in-first-out profit over all products (LucroPC)"), 5000, [&](int i) {
        QDate de, ate;
        mes(i, de, ate);
        const LucroPC::TResultado r = LucroPC::Calcula(dm, de, ate, [&](int, int) { ++passos; });
        return int(r.linhas.size());
    });
    mede1(QStringLiteral("the ABC curve of a year, 70/20/10 (CurvaABC)"), 2000, [&](int i) {
        const QDate ate = ultima.addMonths(-(i % 3));
        const CurvaABC::TResultado r = CurvaABC::Calcula(dm, 70, 20, 10, ate.addYears(-1).addDays(1), ate);
        return int(r.linhas.size());
    });
    mede1(QStringLiteral("a year's chart of orders by month, value (Estatistica)"), 300, [&](int i) {
        Estatistica::TFiltro f;
        f.iAno = ultima.year() - i % 3;
        f.bValor = i % 2;
        return int(Estatistica::Calcula(dm, f).meses.size());
    });
    saida << QStringLiteral("profit progress steps counted: %1").arg(passos) << Qt::endl;
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // "gera" makes the orders' history and then completes it, under one application (the
    // engine's driver is registered with it).
    if (argc >= 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("gera")) {
        QApplication app(argc, argv);
        const QStringList a = app.arguments();
        TTamanhosOrdens t;
        t.iOrdens = a.size() > 3 ? a.at(3).toInt() : t.iOrdens;
        t.iLinhas = a.size() > 4 ? a.at(4).toInt() : t.iLinhas;
        try {
            const int r = GeraOrdens(a.at(2), t, saida);
            return r != 0 ? r : completa(a.at(2));
        } catch (const std::exception& e) {
            saida << "failed: " << e.what() << Qt::endl;
            return 1;
        }
    }
    return ProgramaOrdens(argc, argv, QStringLiteral("relatorios_bench"), mede);
}
