// The counter-sales benchmark program.
//   vendas_bench gera <folder> [products]   makes ZAVOR.CDB there with every schema script, the
//                                           products benchmark's catalogue and a sales history
//   vendas_bench mede <folder> [runs]       times a line added by the quick search and the save of
//                                           a 20-line sale
// Each measure runs once before timing to warm the page cache; each run takes other products.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../produtos/produtos_bench.h"

#include "database/Sql.h"
#include "sales/ItensVenda.h"
#include "sales/Venda.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/telas/Mensagens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

int gera(const QString& pasta, int produtos)
{
    TTamanhos t;
    t.iProdutos = produtos;
    t.iPares = produtos / 4;
    t.iCodigos = produtos * 2;
    if (GeraProdutos(pasta, t, saida) != 0)
        return 1;
    TMensagensConsole msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    // Every product has stock to sell; 20,000 saved sales of five lines each, their lines taken
    // out of stock as sales sent on are.
    bool ok = ExecutaCarga(db, saida, "stock", QStringLiteral("UPDATE TAB_CAD_PROD SET CM_ENT_EST = 100000, CM_SAI_EST = 0, "
                                                              "CM_QTD_EST = 100000, CM_QTD_RSV = 0, CM_QTD_DSP = 100000"));
    ok = ok
        && ExecutaCarga(db, saida, "TAB_VND_BAL and TAB_ITE_VND",
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; DECLARE P INTEGER; "
                                       "DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM TAB_CAD_PROD INTO :N; "
                                       "WHILE (I <= 20000) DO BEGIN "
                                       "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, "
                                       "CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA, CM_TIP_VRJ, CM_COD_FUN) VALUES (:I, :I, "
                                       "'VENDA', 'QUITADA', 1, 'BALCAO', DATEADD(-MOD(:I, 700) DAY TO CURRENT_TIMESTAMP), 50, 0, 0, "
                                       "'N', -1); J = 1; WHILE (J <= 5) DO BEGIN P = MOD(:I * 37 + :J * 7919, :N) + 1; "
                                       "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_DES_ITE, "
                                       "CM_UNI_ADE, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_DES, CM_TIP, CM_COD_FUN) "
                                       "VALUES ((:I - 1) * 5 + :J, :I, '00' || :J, :P, 'PRODUTO', 'UN', 1, 10, 10, 10, 0, 'VD', -1); "
                                       "J = J + 1; END I = I + 1; END END"));
    ok = ok
        && ExecutaCarga(db, saida, "generators",
                        QStringLiteral("EXECUTE BLOCK AS DECLARE X BIGINT; BEGIN X = GEN_ID(GEN_COD_VND, 20010 - GEN_ID(GEN_COD_VND, 0)); "
                                       "X = GEN_ID(GEN_NUM_VND, 20010 - GEN_ID(GEN_NUM_VND, 0)); END"));
    ok = ok && EstatisticasCarga(db, saida, {QStringLiteral("TAB_VND_BAL"), QStringLiteral("TAB_ITE_VND"), QStringLiteral("TAB_CAD_PROD")});
    return ok ? 0 : 1;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    // Shop codes that find exactly one product on sale, as a counter clerk types them.
    QStringList codigos;
    {
        QSqlQuery q = Sql::Consulta(dm.DBAUTO(),
                                    QStringLiteral("SELECT FIRST 2000 P.CM_COD_AUT FROM TAB_CAD_PROD P WHERE P.CM_DESTINACAO = 'VENDA' "
                                                   "AND (P.CM_STA_TUS IS NULL OR P.CM_STA_TUS <> 'IN') AND P.CM_COD_AUT IS NOT NULL "
                                                   "ORDER BY P.CM_COD_EST DESC"));
        while (q.next() && codigos.size() < (rodadas + 1) * 21) {
            const QString c = q.value(0).toString().trimmed().toUpper();
            if (c.isEmpty() || codigos.contains(c))
                continue;
            const int n = Sql::Primeiro(dm.DBAUTO(),
                                        QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST 2 1 X FROM TAB_CAD_PROD WHERE CM_DESTINACAO = 'VENDA' AND "
                                                       "(CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN') AND (UPPER(CM_DES_PROD) STARTING WITH ? OR "
                                                       "UPPER(CM_COD_ORG) STARTING WITH ? OR UPPER(CM_COD_AUT) STARTING WITH ? OR UPPER(CM_COD_FOR) "
                                                       "STARTING WITH ? OR UPPER(CM_COD_AUT_LMP) STARTING WITH ? OR UPPER(CM_COD_FOR_LMP) STARTING "
                                                       "WITH ? OR UPPER(CM_COD_BAR) STARTING WITH ?))"),
                                        {c, c, c, c, c, c, c})
                              .toInt();
            if (n == 1)
                codigos << c;
        }
    }
    if (codigos.size() < (rodadas + 1) * 21) {
        saida << "not enough products with a shop code of their own" << Qt::endl;
        return 1;
    }
    const int nProd = Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD")).toInt();
    const int nVnd = Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL")).toInt();
    saida << QStringLiteral("%1 products, %2 sales").arg(nProd).arg(nVnd) << Qt::endl;
    int proximo = 0;

    // A line by the quick search, into a sale of its own each run.
    {
        TVenda v(dm);
        TItensVenda it(dm, v);
        QStringList falhas;
        v.Novo();
        const TCronometragem c = Cronometra(
            rodadas,
            [&](int) {
                const bool ok = it.Pesquisa(QStringLiteral("1*") + codigos.at(proximo++)) == TItensVenda::TPesquisa::Incluido;
                if (!ok)
                    falhas << Ditas(msg);
                return ok ? 1.0 : 0.0;
            },
            [&] {
                // The next run starts a sale of its own, with no line yet (untimed).
                v.Salva();
                v.Novo();
                msg.ditas.clear();
            });
        saida << LinhaCronometragem(QStringLiteral("line by the quick search"), c) << Alvo(c, 50) << Qt::endl;
        if (!falhas.isEmpty())
            saida << "  refused: " << falhas.first() << Qt::endl;
        msg.respostas = {true};
        v.Cancela(true);
    }

    // "Salvar" of a sale of 20 lines, numbered and its lines reserved in stock.
    {
        TVenda v(dm);
        TItensVenda it(dm, v);
        double dLinhas = 0;
        const auto prepara = [&] {
            // The next sale with its 20 lines (untimed).
            v.Novo();
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < 20; ++i)
                it.Pesquisa(QStringLiteral("1*") + codigos.at(proximo++ % codigos.size()));
            dLinhas += t.nsecsElapsed() / 1e6;
            msg.ditas.clear();
        };
        prepara();
        const TCronometragem c = Cronometra(
            rodadas,
            [&](int) {
                if (!v.Salva()) {
                    saida << "  refused: " << Ditas(msg) << Qt::endl;
                    return 0.0;
                }
                return 20.0;
            },
            prepara);
        saida << LinhaCronometragem(QStringLiteral("Salvar of a 20-line sale"), c) << Alvo(c, 100) << Qt::endl;
        saida << QStringLiteral("  (its 20 lines took %1 ms on average to add)").arg(dLinhas / (rodadas + 2), 0, 'f', 1) << Qt::endl;
        msg.respostas = {true};
        v.Cancela(true);
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const auto n = [&](int i, int padrao) { return a.size() > i && a.at(i).toInt() > 0 ? a.at(i).toInt() : padrao; };
    try {
        if (a.size() >= 3 && a.at(1) == QLatin1String("gera"))
            return gera(a.at(2), n(3, 200000));
        if (a.size() >= 3 && a.at(1) == QLatin1String("mede"))
            return mede(a.at(2), n(3, 31));
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    saida << "usage: vendas_bench gera <folder> [products] | mede <folder> [runs]" << Qt::endl;
    return 2;
}
