// The counter-sales benchmark program.
//   vendas_bench gera <folder> [products]   makes ZAVOR.CDB there with every schema script, the
//                                           products benchmark's catalogue and a sales history
//   vendas_bench mede <folder> [runs]       times a line added by the quick search, the save of
//                                           a 20-line sale and the conversion of a 20-line quote
//   vendas_bench geractr <folder> [sales]   makes ZAVOR.CDB there with every schema script and a
//                                           history of counter sales (two lines each) over 25
//                                           months, about 20,000 a month at 500,000 sales
//   vendas_bench medectr <folder> [runs]    times the counter-sales control list of one month
// Each measure runs once before timing to warm the page cache; each run takes other products.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"
#include "../produtos/produtos_bench.h"

#include "database/Sql.h"
#include "sales/FrmNovoCtrVendaRegras.h"
#include "sales/ItensVenda.h"
#include "sales/Orcamento.h"
#include "sales/OrcamentoConversao.h"
#include "sales/Venda.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"
#include "ui/ModeloConsulta.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <optional>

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

    // "Converter..." > "Em venda" of a saved 20-line quote: the row taken, numbered from the sale
    // series, its lines reserved, the total and the mark written, committed (the questions apart).
    {
        TOrcamento o(dm);
        TItensVenda it(dm, o);
        TVendaNaJanela j;
        j.Codigo = [&o] { return o.TemVenda() ? o.Codigo() : -1; };
        const auto prepara = [&] {
            // The next quote with its 20 lines, saved (untimed).
            o.Novo();
            for (int i = 0; i < 20; ++i)
                it.Pesquisa(QStringLiteral("1*") + codigos.at(proximo++ % codigos.size()));
            o.Salva();
            msg.ditas.clear();
        };
        prepara();
        const TCronometragem c = Cronometra(
            rodadas,
            [&](int) {
                if (!TConversaoOrcamento(dm, j).Efetiva(QStringLiteral("EM ABERTO"), true, false, true)) {
                    saida << "  refused: " << Ditas(msg) << Qt::endl;
                    return 0.0;
                }
                return 20.0;
            },
            prepara);
        saida << LinhaCronometragem(QStringLiteral("conversion of a 20-line quote"), c) << Alvo(c, 100) << Qt::endl;
    }
    return 0;
}

// ---- the counter-sales control list ---------------------------------------------------------------

// The month measured, inside the 25 months of the history whatever its size.
const QDate kInicioMesCtr(2025, 1, 1);
const QDate kFimMesCtr(2025, 1, 31);

int geraCtr(const QString& pasta, int vendas)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    // Sales from 2024-01-01 over 760 days, of every status, a thousand customers, a seller on one
    // in three, a delivery fee and the deliverer -1 on one in five, and two lines each.
    bool ok = ExecutaCarga(db, saida, "TAB_VND_BAL and TAB_ITE_VND",
                           QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = %1; DECLARE I INTEGER = 1; DECLARE ST VARCHAR(10); BEGIN "
                                          "WHILE (I <= N) DO BEGIN "
                                          "ST = DECODE(MOD(I, 7), 0, 'EM ABERTO', 1, 'CAIXA', 2, 'CARTEIRA', 3, 'FATURADA', 4, 'QUITADA', "
                                          "5, 'CANCELADA', 'CORRIGINDO'); "
                                          "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, "
                                          "CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA, CM_TIP_VRJ, CM_COD_FUN, CM_COD_SITUACAO, "
                                          "CM_COD_ENTREGADOR, CM_OBS_VND) VALUES (:I, :I, 'VENDA', :ST, MOD(:I, 1000) + 2, 'CLIENTE ' || MOD(:I, 1000), "
                                          "DATEADD(CAST((:I - 1) AS BIGINT) * 760 * 86400 / :N SECOND TO TIMESTAMP '2024-01-01 08:00:00'), "
                                          "50, 1, IIF(MOD(:I, 5) = 0, 5, 0), 'N', IIF(MOD(:I, 3) = 0, 1, -1), -1, -1, NULL); "
                                          "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_DES_ITE, CM_UNI_ADE, "
                                          "CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_DES, CM_TIP, CM_COD_FUN) VALUES "
                                          "(:I * 2 - 1, :I, '001', -1, 'PRODUTO', 'UN', 1, 30, 30, 30, 0, 'OC', -1); "
                                          "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_DES_ITE, CM_UNI_ADE, "
                                          "CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_DES, CM_TIP, CM_COD_FUN) VALUES "
                                          "(:I * 2, :I, '002', -1, 'OUTRO', 'UN', 1, 21, 21, 21, 0, 'OC', -1); "
                                          "I = I + 1; END END")
                               .arg(vendas));
    ok = ok && ExecutaCarga(db, saida, "a counter seller",
                            QStringLiteral("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (1, 'VENDEDOR', "
                                           "'VEND', 'S')"));
    ok = ok && EstatisticasCarga(db, saida, {QStringLiteral("TAB_VND_BAL"), QStringLiteral("TAB_ITE_VND")});
    saida << QStringLiteral("%1 sales in %2 (%3 s in all)")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL")))
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

// One filter as the window's Filtra runs it: the list's statement, its first page into the grid's
// model, and the totals.
void medeFiltroCtr(TDMPrincipal& dm, int rodadas, const QString& nome, const TCtrVenda::TFiltro& f)
{
    TCtrVenda ctr(dm);
    QStringList falhas;
    std::optional<qint64> primeiro;
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        try {
            TModeloConsulta modelo;
            modelo.setQuery(ctr.AbreLista(f));
            const TCtrVenda::TTotais t = ctr.Totais(f);
            // The same month every run: a total that differs is a fault, not noise.
            if (!primeiro)
                primeiro = t.iTotal.Centavos();
            else if (*primeiro != t.iTotal.Centavos() && falhas.isEmpty())
                falhas << QStringLiteral("the total changed between runs");
            return static_cast<double>(modelo.rowCount());
        } catch (const std::exception& e) {
            if (falhas.isEmpty())
                falhas << QString::fromUtf8(e.what());
            return 0.0;
        }
    });
    saida << LinhaCronometragem(nome, c) << Alvo(c, 200) << Qt::endl;
    if (!falhas.isEmpty())
        saida << "  failed: " << falhas.first() << Qt::endl;
}

int medeCtr(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    TCtrVenda::TFiltro mes;
    mes.dIni = kInicioMesCtr;
    mes.dFim = kFimMesCtr;
    saida << QStringLiteral("%1 sales, %2 in the month measured")
                 .arg(Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL")).toInt())
                 .arg(TCtrVenda(dm).Totais(mes).iQtd)
          << Qt::endl;
    medeFiltroCtr(dm, rodadas, QStringLiteral("sales list of one month, every status (first page and totals)"), mes);
    TCtrVenda::TFiltro pagas = mes;
    pagas.bTodas = pagas.bEmAberto = pagas.bCaixa = pagas.bCarteira = pagas.bCanceladas = pagas.bCorrigindo = false;
    medeFiltroCtr(dm, rodadas, QStringLiteral("sales list of one month, paid and invoiced"), pagas);
    TCtrVenda::TFiltro cliente = mes;
    cliente.iCodCliSel = 502;
    medeFiltroCtr(dm, rodadas, QStringLiteral("sales list of one month, one customer"), cliente);
    TCtrVenda::TFiltro total = mes;
    total.ordem = TCtrVenda::TOrdem::Total;
    medeFiltroCtr(dm, rodadas, QStringLiteral("sales list of one month sorted by total"), total);
    TCtrVenda ctr(dm);
    TCtrVenda::TFiltroEntregas entregas;
    entregas.dIni = kInicioMesCtr;
    entregas.dFim = kFimMesCtr;
    const TCronometragem e = Cronometra(rodadas, [&](int) {
        TModeloConsulta modelo;
        modelo.setQuery(ctr.AbreEntregas(entregas));
        ctr.TotaisEntregas(entregas);
        return static_cast<double>(modelo.rowCount());
    });
    saida << LinhaCronometragem(QStringLiteral("deliveries of one month, every deliverer"), e) << Alvo(e, 200) << Qt::endl;
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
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
        if (a.size() >= 3 && a.at(1) == QLatin1String("geractr"))
            return geraCtr(a.at(2), n(3, 500000));
        if (a.size() >= 3 && a.at(1) == QLatin1String("medectr"))
            return medeCtr(a.at(2), n(3, 31));
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    saida << "usage: vendas_bench gera <folder> [products] | mede <folder> [runs] | geractr <folder> [sales] | medectr <folder> [runs]" << Qt::endl;
    return 2;
}
