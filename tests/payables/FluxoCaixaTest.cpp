// The cash flow on a real embedded database: what the detailed and grouped lists hold for all
// accounts and for one, that every grouping adds up to the same period totals, the balances
// ("Saldo início" + "Balanço" = "Saldo término"), the periods, the print buffer's lines and run
// codes (two prints at once never see each other's lines, none left after a print, nor after a
// print the server's restart cut short) and the PDF.
#include "payables/FluxoCaixa.h"
#include "payables/FrmDMImpNovoFluxo.h"
#include "payables/FrmNovoFluxo.h"
#include "payables/ImpFluxo.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "database/DriverFirebird.h"
#include "database/ErroBanco.h"
#include "database/SchemaRunner.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/ServidorFirebird.h"
#include "support/TextoPdf.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <atomic>
#include <optional>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString u8FC(const char* t) { return QString::fromUtf8(t); }

constexpr int kA = 800, kB = 801;

void preparaFC(TTesteBanco& b)
{
    b.Sql(u8FC("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (800, 2, 'ALUGUEL')"));
    b.Sql(u8FC("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (801, 1, 'SERVICOS')"));
    b.Sql(u8FC("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (800, 'LOJA', 2, 800)"));
    b.Sql(u8FC("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (801, 'OFICINA', 1, 801)"));
    b.Sql(u8FC("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (800, 'BANCO A')"));
    b.Sql(u8FC("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (801, 'BANCO B')"));
    const auto conta = [&b](int iCod, int iTipo, int iDescr, int iCateg, int iBco, const QDate& lanc, double valor, const char* status,
                            const char* parcela) {
        b.Sql(u8FC("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, CM_DAT_VENC, "
                   "CM_DAT_LANC, CM_VALOR, CM_VALOR_LAN, CM_STA_TUS, CM_PARCELA, CM_NUM_DOC, CM_HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                   "'DOC 7', 'PAGO NO BALCAO')"),
              {iCod, iTipo, iDescr, iCateg, iBco, lanc, lanc, valor, valor, u8FC(status), u8FC(parcela)});
    };
    conta(1, 1, 801, 801, kA, QDate(2026, 3, 5), 1000.0, "PAGO", "1/1");
    conta(2, 2, 800, 800, kA, QDate(2026, 3, 10), 300.0, "PAGO", "1/2");
    conta(3, 2, 800, 800, kA, QDate(2026, 3, 25), 300.0, "PAGO", "2/2");
    conta(4, 2, 800, 800, kB, QDate(2026, 3, 12), 50.0, "PAGO", "1/1");
    conta(5, 2, 800, 800, kA, QDate(2026, 3, 12), 999.0, "EM ABERTO", "1/1"); // open: never
    conta(6, 1, 801, 801, kA, QDate(2026, 2, 27), 200.0, "PAGO", "1/1");      // before the period
    const auto transf = [&b](int iCod, int iOrig, int iDest, const QDate& deb, const QDate& cred, double valor) {
        b.Sql(u8FC("INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_DAT_DEBITO, CM_DAT_CRED, CM_VAL_TRANSF, "
                   "CM_TIP_TRANSF) VALUES (?, ?, ?, ?, ?, ?, 'TRANSF')"),
              {iCod, iOrig, iDest, deb, cred, valor});
    };
    transf(1, kA, kB, QDate(2026, 3, 31), QDate(2026, 4, 2), 100.0); // debited in March, credited in April
    transf(2, -1, kA, QDate(2026, 3, 15), QDate(2026, 3, 15), 80.0);  // a cash register's bleed into A
    transf(3, kA, -1, QDate(2026, 3, 16), QDate(2026, 3, 16), 30.0);  // A into a cash register
}

qint64 entradasFC(const TFluxoCaixa& f)
{
    qint64 t = 0;
    for (const auto& l : f.Linhas)
        t += l.Entrada() ? l.valor.Centavos() : -l.valor.Centavos();
    return t;
}

} // namespace

TEST(FluxoCaixa, ListsGroupingsAndTotals)
{
    TTesteBanco b;
    preparaFC(b);
    TFluxoCaixa f(*b.dm);
    f.dataIni = QDate(2026, 3, 1);
    f.dataFim = QDate(2026, 3, 31);
    using A = TFluxoCaixa::TAgrupamento;
    const struct {
        int iBco;
        int linhas;
        qint64 entradas, saidas, saldoIni;
    } casos[] = {
        // All accounts: the entries of both, the bleed in and the move to a register out; A to B is invisible.
        {0, 6, 100000 + 8000, 30000 + 30000 + 5000 + 3000, 20000},
        // A: its entries, the bleed in, to the register and to B out (on its debit date).
        {kA, 6, 100000 + 8000, 60000 + 3000 + 10000, 20000},
        {kB, 1, 0, 5000, 0},
    };
    for (const auto& k : casos) {
        f.iCodBcoCta = k.iBco;
        f.agrupamento = A::Nenhum;
        f.Filtra();
        EXPECT_EQ(f.Linhas.size(), k.linhas) << k.iBco;
        EXPECT_EQ(f.totais.entradas.Centavos(), k.entradas) << k.iBco;
        EXPECT_EQ(f.totais.saidas.Centavos(), k.saidas) << k.iBco;
        EXPECT_EQ(f.totais.saldoIni.Centavos(), k.saldoIni) << k.iBco;
        EXPECT_EQ(f.totais.balanco.Centavos(), k.entradas - k.saidas);
        EXPECT_EQ(f.totais.saldoIni.Centavos() + f.totais.balanco.Centavos(), f.totais.saldoFim.Centavos());
        // Every grouping adds up to the detailed list and to the period's totals.
        for (A a : {A::Nenhum, A::Tipo, A::Categoria, A::Descricao}) {
            f.agrupamento = a;
            f.Filtra();
            EXPECT_EQ(entradasFC(f), k.entradas - k.saidas) << k.iBco << " " << int(a);
        }
    }
    f.iCodBcoCta = kA;
    f.agrupamento = A::Nenhum;
    f.Filtra();
    QStringList descr;
    for (const auto& l : f.Linhas)
        descr << l.sDescricao;
    EXPECT_TRUE(descr.contains(u8FC("LOJA(1/2)")));
    EXPECT_TRUE(descr.contains(u8FC("SAIDA DE VALORES")));
    f.agrupamento = A::Descricao;
    f.Filtra();
    bool achou = false;
    for (const auto& l : f.Linhas)
        if (l.sDescricao == u8FC("LOJA")) {
            achou = true;
            EXPECT_EQ(l.valor.Centavos(), 60000); // both instalments under the plain description
        }
    EXPECT_TRUE(achou);
    f.agrupamento = A::Tipo;
    f.Filtra();
    QStringList tipos;
    for (const auto& l : f.Linhas)
        tipos << l.sTipoCta;
    EXPECT_TRUE(tipos.contains(u8FC("ENTRADA POR TRANSFERÊNCIA")));
    EXPECT_TRUE(tipos.contains(u8FC("SAÍDA POR TRANSFERÊNCIA")));
    EXPECT_EQ(TFluxoCaixa::TextoTotal(TCentavos::DeCentavos(-1250), true), u8FC("- R$ 12,50"));
}

// The balances read the months before the day from TAB_FLUXO_SALDO and the day's month from the
// entries: after entries and transfers are posted, edited (status, date across months, account,
// kind, value) and deleted, every balance equals what the whole history adds up to, before and
// after the months' rows are folded, for all accounts and for each.
TEST(FluxoCaixa, BalancesFromTheMonthRowsEqualTheWholeHistory)
{
    TTesteBanco b;
    preparaFC(b);
    const auto historia = [&b](int iBco, const QDate& ate) {
        const bool bConta = iBco > 0;
        const QString sConta = bConta ? u8FC(" AND CM_COD_BCO_CTA = %1").arg(iBco) : QString();
        const auto soma = [&b](const QString& sql) { return TCentavos::DeColuna(b.Valor(sql, {})).Centavos(); };
        const QString d = ate.toString(u8FC("yyyy-MM-dd"));
        const QString contas = u8FC("SELECT SUM(CM_VALOR_LAN) FROM TAB_CONTAS WHERE CM_STA_TUS = 'PAGO' AND CM_DAT_LANC <= '%1' "
                                    "AND CM_COD_TIP_CTA IN (%2)") + sConta;
        const QString transf = u8FC("SELECT SUM(CM_VAL_TRANSF) FROM TAB_TRANSF WHERE CM_DAT_%1 <= '%2' AND CM_COD_BCO_%3 = %4");
        const qint64 entra = soma(contas.arg(d, u8FC("1,9")))
                             + soma(transf.arg(u8FC("CRED"), d, bConta ? u8FC("DEST") : u8FC("ORIG")).arg(bConta ? iBco : -1));
        const qint64 sai = soma(contas.arg(d, u8FC("2,3,4,5,10")))
                           + soma(transf.arg(u8FC("DEBITO"), d, bConta ? u8FC("ORIG") : u8FC("DEST")).arg(bConta ? iBco : -1));
        return entra - sai;
    };
    TFluxoCaixa f(*b.dm);
    const auto confere = [&](const char* quando) {
        SCOPED_TRACE(quando);
        for (const int iBco : {0, kA, kB})
            for (const QDate& ate : {QDate(2026, 2, 27), QDate(2026, 3, 11), QDate(2026, 3, 31), QDate(2026, 4, 1), QDate(2026, 4, 30)}) {
                f.iCodBcoCta = iBco;
                f.dataIni = ate.addDays(1);
                f.dataFim = ate;
                f.CalcTotais();
                EXPECT_EQ(f.totais.saldoIni.Centavos(), historia(iBco, ate)) << iBco << " " << ate.toString().toStdString();
                EXPECT_EQ(f.totais.saldoFim.Centavos(), historia(iBco, ate)) << iBco << " " << ate.toString().toStdString();
            }
    };
    confere("as posted");
    const char* mudancas[] = {
        "UPDATE TAB_CONTAS SET CM_STA_TUS = 'PAGO' WHERE CM_COD_CONTA = 5",              // opened entry settled
        "UPDATE TAB_CONTAS SET CM_DAT_LANC = '2026-04-03' WHERE CM_COD_CONTA = 2",       // moved to another month
        "UPDATE TAB_CONTAS SET CM_COD_BCO_CTA = 801 WHERE CM_COD_CONTA = 3",             // to another account
        "UPDATE TAB_CONTAS SET CM_COD_TIP_CTA = 9 WHERE CM_COD_CONTA = 4",               // out becomes in
        "UPDATE TAB_CONTAS SET CM_VALOR_LAN = 1234.56 WHERE CM_COD_CONTA = 1",           // another value
        "UPDATE TAB_CONTAS SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_CONTA = 6",         // settlement undone
        "UPDATE TAB_CONTAS SET CM_HISTORICO = 'OUTRO' WHERE CM_COD_CONTA = 1",           // nothing that counts
        "DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA = 4",
        "UPDATE TAB_TRANSF SET CM_DAT_CRED = '2026-03-31', CM_VAL_TRANSF = 120 WHERE CM_COD_TRANSF = 1",
        "UPDATE TAB_TRANSF SET CM_COD_BCO_ORIG = 801 WHERE CM_COD_TRANSF = 2",          // no longer a register's
        "DELETE FROM TAB_TRANSF WHERE CM_COD_TRANSF = 3",
        "INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_DAT_DEBITO, CM_DAT_CRED, CM_VAL_TRANSF, "
        "CM_TIP_TRANSF) VALUES (4, 801, -1, '2026-02-10', '2026-02-11', 45.5, 'TRANSF')",
    };
    for (const char* m : mudancas)
        b.Sql(u8FC(m));
    confere("after the changes");
    const int antes = b.Valor(u8FC("SELECT COUNT(*) FROM TAB_FLUXO_SALDO")).toInt();
    f.Abre(); // folds the months' rows
    EXPECT_LT(b.Valor(u8FC("SELECT COUNT(*) FROM TAB_FLUXO_SALDO")).toInt(), antes);
    EXPECT_EQ(b.Valor(u8FC("SELECT COUNT(*) FROM (SELECT 1 AS X FROM TAB_FLUXO_SALDO GROUP BY CM_VISAO, CM_COD_BCO, CM_MES "
                           "HAVING COUNT(*) > 1)")).toInt(),
              0);
    confere("after folding");

    // A database that had its history before the month rows existed: the script's own filling.
    QFile script(u8FC(QUELLOX_SOURCE_DIR "/src/database/sql/main/2371_fluxo_saldo_gatilhos.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(script.readAll());
    const QString enchimento = texto.mid(texto.indexOf(u8FC("-- The history so far")));
    b.Sql(u8FC("DELETE FROM TAB_FLUXO_SALDO"));
    int comandos = 0;
    for (const QString& c : enchimento.split(u8FC(";\n"), Qt::SkipEmptyParts))
        if (c.contains(u8FC("INSERT INTO TAB_FLUXO_SALDO"))) {
            b.Sql(c.mid(c.indexOf(u8FC("INSERT"))));
            ++comandos;
        }
    EXPECT_EQ(comandos, 2);
    confere("filled from the history");
}

// A database an older release kept has one month row per change (no connection named): the update
// folds them, once, into one row per month with the same sums, so the window's first openings
// find nothing to fold.
TEST(FluxoCaixa, AnOlderReleasesMonthRowsAreFoldedByTheUpdate)
{
    TTesteBanco b;
    b.Sql(u8FC("DELETE FROM TAB_FLUXO_SALDO"));
    const struct {
        const char* visao;
        int iBco;
        const char* mes;
        double entra, sai;
    } linhas[] = {
        {"C", 800, "2025-11-01", 10.5, 0}, {"C", 800, "2025-11-01", 0, 3.25}, {"C", 800, "2025-11-01", 7, 1},
        {"T", 0, "2025-11-01", 17.5, 4.25}, {"C", 801, "2025-12-01", 100, 0}, {"C", 801, "2025-12-01", 0.01, 99.99},
        {"T", 0, "2025-12-01", 100.01, 99.99}, {"T", 0, "2026-01-01", 5, 0},
    };
    for (const auto& l : linhas)
        b.Sql(u8FC("INSERT INTO TAB_FLUXO_SALDO (CM_VISAO, CM_COD_BCO, CM_MES, CM_ENTRA, CM_SAI) VALUES (?, ?, ?, ?, ?)"),
              {QString::fromLatin1(l.visao), l.iBco, QDate::fromString(QString::fromLatin1(l.mes), Qt::ISODate), l.entra, l.sai});
    const QString somas = u8FC("SELECT LIST(CM_VISAO || CM_COD_BCO || CM_MES || ':' || E || '/' || S, ' ') FROM (SELECT CM_VISAO, "
                               "CM_COD_BCO, CM_MES, SUM(CM_ENTRA) AS E, SUM(CM_SAI) AS S FROM TAB_FLUXO_SALDO "
                               "GROUP BY CM_VISAO, CM_COD_BCO, CM_MES ORDER BY CM_VISAO, CM_COD_BCO, CM_MES)");
    const QString antes = b.Valor(somas).toString();
    b.Sql(u8FC("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = 2500"));
    const TResultadoScripts r = TSchemaRunner(b.dm->DBAUTO(), u8FC("main")).ExecutaPendentes();
    ASSERT_TRUE(r.ok) << r.scriptFalho.toStdString() << ": " << r.erro.toStdString();
    EXPECT_EQ(b.Valor(u8FC("SELECT COUNT(*) FROM TAB_FLUXO_SALDO")).toInt(), 5);
    EXPECT_EQ(b.Valor(somas).toString(), antes);
    EXPECT_EQ(b.Valor(u8FC("SELECT COUNT(*) FROM TAB_FLUXO_SALDO WHERE CM_CONEXAO IS NOT NULL")).toInt(), 0);
}

// The month rows as the stations write them: four stations post, edit and delete many settled
// entries and transfers at once, each change its own unit of work, into the same months and
// accounts, while a fifth folds the rows again and again (the window opening). No posting is
// refused, and the month rows then hold exactly what the entries and transfers add up to per
// month, for all accounts and for each; the window's list, totals and balances of every month
// are the entries' own, and they stay the same once the stations are gone and the rows are
// folded to one per month.
TEST(FluxoCaixa, MonthRowsWrittenByStationsAtOnceEqualTheEntries)
{
    TTesteBanco b;
    preparaFC(b);
    constexpr int kEstacoes = 4, kPorEstacao = 150;
    const QDate inicio(2025, 1, 1);
    std::atomic<int> postando{kEstacoes};
    const auto erros = EstacoesJuntas(kEstacoes + 1, [&](TDMPrincipal& dm, int estacao) {
        const QSqlDatabase db = dm.DBAUTO();
        if (estacao == kEstacoes) {
            // The window opened again and again while the others post.
            int vezes = 0;
            while (postando.load() > 0 || vezes < 3) {
                TFluxoCaixa(dm).Abre();
                ++vezes;
            }
            return;
        }
        const auto unidade = [&db](const QString& sql, const QVariantList& v) {
            TUnitOfWork uow(db);
            Sql::Consulta(db, sql, v);
            uow.Confirma();
        };
        for (int i = 0; i < kPorEstacao; ++i) {
            const int iCod = 10000 * (estacao + 1) + i;
            // Every station over the same 24 months, both accounts, in and out.
            const QDate dia = inicio.addMonths((i * 7 + estacao) % 24).addDays((i * 3) % 28);
            const int iTipo = i % 3 == 0 ? 1 : (i % 3 == 1 ? 2 : 9);
            const double valor = 10 + (i * 37 + estacao * 11) % 500 + 0.01 * (i % 100);
            unidade(u8FC("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, "
                         "CM_DAT_VENC, CM_DAT_LANC, CM_VALOR, CM_VALOR_LAN, CM_STA_TUS, CM_PARCELA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1/1')"),
                    {iCod, iTipo, iTipo == 2 ? 800 : 801, iTipo == 2 ? 800 : 801, i % 2 ? kA : kB, dia, dia, valor, valor,
                     u8FC(i % 10 == 9 ? "EM ABERTO" : "PAGO")});
            if (i % 5 == 0)
                unidade(u8FC("INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_DAT_DEBITO, CM_DAT_CRED, "
                             "CM_VAL_TRANSF, CM_TIP_TRANSF) VALUES (?, ?, ?, ?, ?, ?, 'TRANSF')"),
                        {iCod, i % 2 ? -1 : kA, i % 2 || i % 3 ? kB : -1, dia, dia.addDays(3), valor / 2});
            // Earlier ones of its own changed: another value, another month, settled or not,
            // another account; some deleted.
            const int iAnt = 10000 * (estacao + 1) + i / 2;
            switch (i % 6) {
            case 1:
                unidade(u8FC("UPDATE TAB_CONTAS SET CM_VALOR_LAN = CM_VALOR_LAN + 1.23 WHERE CM_COD_CONTA = ?"), {iAnt});
                break;
            case 2:
                unidade(u8FC("UPDATE TAB_CONTAS SET CM_DAT_LANC = DATEADD(40 DAY TO CM_DAT_LANC) WHERE CM_COD_CONTA = ?"), {iAnt});
                break;
            case 3:
                unidade(u8FC("UPDATE TAB_CONTAS SET CM_STA_TUS = IIF(CM_STA_TUS = 'PAGO', 'EM ABERTO', 'PAGO') WHERE CM_COD_CONTA = ?"), {iAnt});
                break;
            case 4:
                unidade(u8FC("UPDATE TAB_CONTAS SET CM_COD_BCO_CTA = IIF(CM_COD_BCO_CTA = 800, 801, 800) WHERE CM_COD_CONTA = ?"), {iAnt});
                unidade(u8FC("UPDATE TAB_TRANSF SET CM_VAL_TRANSF = CM_VAL_TRANSF + 5, CM_DAT_CRED = DATEADD(1 MONTH TO CM_DAT_CRED) "
                             "WHERE CM_COD_TRANSF = ?"),
                        {10000 * (estacao + 1) + (i / 10) * 5});
                break;
            case 5:
                unidade(u8FC("DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {iAnt - 1});
                unidade(u8FC("DELETE FROM TAB_TRANSF WHERE CM_COD_TRANSF = ?"), {10000 * (estacao + 1) + ((i - 5) / 10) * 5});
                break;
            default:
                break;
            }
        }
        --postando;
    });
    EXPECT_EQ(erros, std::vector<std::string>(kEstacoes + 1));

    // What each month brought in and took out, by the entries and transfers themselves.
    const auto deLancamentos = [&b] {
        QMap<QString, QPair<qint64, qint64>> m;
        const auto junta = [&](const QString& sql) {
            QSqlQuery q(b.dm->DBAUTO());
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            while (q.next()) {
                auto& par = m[q.value(0).toString().trimmed() + u8FC("/") + q.value(1).toString() + u8FC("/")
                              + q.value(2).toDate().toString(u8FC("yyyy-MM"))];
                par.first += TCentavos::DeColuna(q.value(3)).Centavos();
                par.second += TCentavos::DeColuna(q.value(4)).Centavos();
            }
        };
        const QString mes = u8FC("DATEADD(1 - EXTRACT(DAY FROM %1) DAY TO %1)");
        for (const QString& visao : {u8FC("'T', 0"), u8FC("'C', CM_COD_BCO_CTA")}) {
            junta(u8FC("SELECT %1, %2, SUM(IIF(CM_COD_TIP_CTA IN (1, 9), CM_VALOR_LAN, 0)), "
                       "SUM(IIF(CM_COD_TIP_CTA IN (2, 3, 4, 5, 10), CM_VALOR_LAN, 0)) FROM TAB_CONTAS WHERE CM_STA_TUS = 'PAGO' "
                       "GROUP BY 1, 2, 3").arg(visao, mes.arg(u8FC("CM_DAT_LANC"))));
        }
        junta(u8FC("SELECT 'T', 0, %1, SUM(CM_VAL_TRANSF), 0 FROM TAB_TRANSF WHERE CM_COD_BCO_ORIG = -1 GROUP BY 1, 2, 3")
                  .arg(mes.arg(u8FC("CM_DAT_CRED"))));
        junta(u8FC("SELECT 'T', 0, %1, 0, SUM(CM_VAL_TRANSF) FROM TAB_TRANSF WHERE CM_COD_BCO_DEST = -1 GROUP BY 1, 2, 3")
                  .arg(mes.arg(u8FC("CM_DAT_DEBITO"))));
        junta(u8FC("SELECT 'C', CM_COD_BCO_DEST, %1, SUM(CM_VAL_TRANSF), 0 FROM TAB_TRANSF GROUP BY 1, 2, 3").arg(mes.arg(u8FC("CM_DAT_CRED"))));
        junta(u8FC("SELECT 'C', CM_COD_BCO_ORIG, %1, 0, SUM(CM_VAL_TRANSF) FROM TAB_TRANSF GROUP BY 1, 2, 3").arg(mes.arg(u8FC("CM_DAT_DEBITO"))));
        for (auto it = m.begin(); it != m.end();)
            it = it.value() == QPair<qint64, qint64>(0, 0) ? m.erase(it) : std::next(it);
        return m;
    };
    const auto dasLinhasDoMes = [&b] {
        QMap<QString, QPair<qint64, qint64>> m;
        QSqlQuery q(b.dm->DBAUTO());
        EXPECT_TRUE(q.exec(u8FC("SELECT CM_VISAO, CM_COD_BCO, CM_MES, SUM(CM_ENTRA), SUM(CM_SAI) FROM TAB_FLUXO_SALDO "
                                "GROUP BY 1, 2, 3")));
        while (q.next()) {
            const QPair<qint64, qint64> par(TCentavos::DeColuna(q.value(3)).Centavos(), TCentavos::DeColuna(q.value(4)).Centavos());
            if (par != QPair<qint64, qint64>(0, 0))
                m.insert(q.value(0).toString().trimmed() + u8FC("/") + q.value(1).toString() + u8FC("/")
                             + q.value(2).toDate().toString(u8FC("yyyy-MM")),
                         par);
        }
        return m;
    };
    const auto esperado = deLancamentos();
    EXPECT_GT(esperado.size(), 60);
    EXPECT_EQ(dasLinhasDoMes(), esperado);

    // The window's figures of every month, all accounts and each, against the entries' own sums.
    TFluxoCaixa f(*b.dm);
    const auto janela = [&] {
        QStringList r;
        for (const int iBco : {0, kA, kB})
            for (int mes = 0; mes < 27; ++mes) {
                f.iCodBcoCta = iBco;
                f.agrupamento = TFluxoCaixa::TAgrupamento::Nenhum;
                f.dataIni = inicio.addMonths(mes);
                f.dataFim = f.dataIni.addMonths(1).addDays(-1);
                f.Filtra();
                QStringList linhas;
                for (const auto& l : f.Linhas)
                    linhas << u8FC("%1 %2 %3").arg(l.iCodTipo).arg(l.iCodCta).arg(l.valor.Centavos());
                r << u8FC("%1 %2: %3 | %4 %5 %6 %7 %8")
                         .arg(iBco)
                         .arg(f.dataIni.toString(u8FC("yyyy-MM")), linhas.join(u8FC(",")))
                         .arg(f.totais.saldoIni.Centavos())
                         .arg(f.totais.entradas.Centavos())
                         .arg(f.totais.saidas.Centavos())
                         .arg(f.totais.saldoFim.Centavos())
                         .arg(f.totais.atual.Centavos());
                // The balances the whole history gives: every month before, in and out.
                qint64 antes = 0;
                const QString pre = (iBco > 0 ? u8FC("C/%1/").arg(iBco) : u8FC("T/0/"));
                for (auto it = esperado.begin(); it != esperado.end(); ++it)
                    if (it.key().startsWith(pre) && it.key().mid(pre.size()) < f.dataIni.toString(u8FC("yyyy-MM")))
                        antes += it.value().first - it.value().second;
                const auto doMes = esperado.value(pre + f.dataIni.toString(u8FC("yyyy-MM")));
                EXPECT_EQ(f.totais.saldoIni.Centavos(), antes) << r.last().toStdString();
                EXPECT_EQ(f.totais.entradas.Centavos(), doMes.first) << r.last().toStdString();
                EXPECT_EQ(f.totais.saidas.Centavos(), doMes.second) << r.last().toStdString();
                EXPECT_EQ(f.totais.saldoFim.Centavos(), antes + doMes.first - doMes.second) << r.last().toStdString();
                EXPECT_EQ(entradasFC(f), doMes.first - doMes.second) << r.last().toStdString();
            }
        return r;
    };
    const QStringList antes = janela();

    // The stations gone, one fold leaves one row per month, and the window shows the same.
    f.Abre();
    EXPECT_EQ(b.Valor(u8FC("SELECT COUNT(*) FROM (SELECT 1 AS X FROM TAB_FLUXO_SALDO GROUP BY CM_VISAO, CM_COD_BCO, CM_MES "
                           "HAVING COUNT(*) > 1)")).toInt(),
              0);
    EXPECT_EQ(b.Valor(u8FC("SELECT COUNT(*) FROM TAB_FLUXO_SALDO WHERE CM_CONEXAO IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(dasLinhasDoMes(), esperado);
    EXPECT_EQ(janela(), antes);
}

// A fold leaves another live station's month row to it: that station posts into its row while a
// fold's unit of work is open (were the row taken, its posting would wait for the fold and be
// refused) and after it; once it is gone, the next fold takes its row in. The month's totals
// count every posting once throughout.
TEST(FluxoCaixa, AFoldLeavesAnotherLiveStationsMonthRowToIt)
{
    TTesteBanco b;
    preparaFC(b);
    TFluxoCaixa f(*b.dm);
    f.iCodBcoCta = kA;
    f.dataIni = QDate(2026, 3, 1);
    f.dataFim = QDate(2026, 3, 31);
    f.CalcTotais();
    const qint64 entradas = f.totais.entradas.Centavos(), saldoFim = f.totais.saldoFim.Centavos();
    const auto confere = [&](qint64 postado, const char* quando) {
        SCOPED_TRACE(quando);
        f.CalcTotais();
        EXPECT_EQ(f.totais.entradas.Centavos(), entradas + postado);
        EXPECT_EQ(f.totais.saldoFim.Centavos(), saldoFim + postado);
        // April's start: March as its month rows keep it.
        TFluxoCaixa abril(*b.dm);
        abril.iCodBcoCta = kA;
        abril.dataIni = QDate(2026, 4, 1);
        abril.dataFim = QDate(2026, 4, 30);
        abril.CalcTotais();
        EXPECT_EQ(abril.totais.saldoIni.Centavos(), saldoFim + postado);
    };
    const QString nome = QUuid::createUuid().toString();
    {
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(b.dm->DBAUTO(), nome);
        ASSERT_TRUE(outra.open()) << outra.lastError().text().toStdString();
        const auto posta = [&](int iCod, double valor) {
            ASSERT_TRUE(outra.transaction());
            QSqlQuery q(outra);
            q.prepare(u8FC("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, "
                           "CM_DAT_VENC, CM_DAT_LANC, CM_VALOR, CM_VALOR_LAN, CM_STA_TUS, CM_PARCELA) "
                           "VALUES (?, 1, 801, 801, ?, '2026-03-20', '2026-03-20', ?, ?, 'PAGO', '1/1')"));
            q.addBindValue(iCod);
            q.addBindValue(kA);
            q.addBindValue(valor);
            q.addBindValue(valor);
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            EXPECT_TRUE(outra.commit()) << outra.lastError().text().toStdString();
        };
        posta(50, 10.0);
        QSqlQuery c(outra);
        ASSERT_TRUE(c.exec(u8FC("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) && c.next());
        const qint64 conexao = c.value(0).toLongLong();
        c.finish();
        const auto linhasDela = [&] {
            return b.Valor(u8FC("SELECT COUNT(*) FROM TAB_FLUXO_SALDO WHERE CM_CONEXAO = ?"), {conexao}).toInt();
        };
        EXPECT_EQ(linhasDela(), 2); // March, all accounts and account A
        {
            TUnitOfWork uow(b.dm->DBAUTO());
            Sql::Consulta(b.dm->DBAUTO(), u8FC("EXECUTE PROCEDURE FLUXO_SALDO_COMPACTA"));
            posta(51, 20.0);
            uow.Confirma();
        }
        EXPECT_EQ(linhasDela(), 2);
        confere(3000, "folded while it posts");
        posta(52, 30.0);
        EXPECT_EQ(linhasDela(), 2);
        confere(6000, "posted after the fold");
        outra.close();
    }
    QSqlDatabase::removeDatabase(nome);
    f.Abre();
    EXPECT_EQ(b.Valor(u8FC("SELECT COUNT(*) FROM TAB_FLUXO_SALDO WHERE CM_CONEXAO IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(b.Valor(u8FC("SELECT COUNT(*) FROM (SELECT 1 AS X FROM TAB_FLUXO_SALDO GROUP BY CM_VISAO, CM_COD_BCO, CM_MES "
                           "HAVING COUNT(*) > 1)")).toInt(),
              0);
    f.dataIni = QDate(2026, 3, 1);
    f.dataFim = QDate(2026, 3, 31);
    confere(6000, "its rows folded once it was gone");
}

TEST(FluxoCaixa, Periods)
{
    TTesteBanco b;
    TFluxoCaixa f(*b.dm);
    f.dataIni = QDate(2026, 2, 1);
    f.dataFim = QDate(2026, 2, 28);
    f.Desloca(1);
    EXPECT_EQ(f.dataIni, QDate(2026, 3, 1));
    EXPECT_EQ(f.dataFim, QDate(2026, 3, 28)); // each date keeps its day
    f.dataFim = QDate(2026, 3, 31);
    f.Desloca(-1);
    EXPECT_EQ(f.dataFim, QDate(2026, 2, 28));
    const QDate hoje = b.dm->DataServidor();
    f.Ultimos(15);
    EXPECT_EQ(f.dataIni, hoje.addDays(-15));
    f.Ultimos(30);
    EXPECT_EQ(f.dataIni, hoje.addMonths(-1));
    f.Ultimos(0);
    EXPECT_EQ(f.dataIni, hoje);
    EXPECT_EQ(f.dataFim, hoje);
}

// The print's lines, its buffer and its PDF: each print under its own run code, emptied when it
// ends; two prints at once never read each other's lines.
TEST(FluxoCaixa, PrintBufferAndPdf)
{
    TTesteBanco b;
    preparaFC(b);
    TFluxoCaixa f(*b.dm);
    f.dataIni = QDate(2026, 3, 1);
    f.dataFim = QDate(2026, 3, 31);
    f.iCodBcoCta = kA;
    f.bIncDetalhes = true;
    f.Filtra();
    const QList<TImpFluxo::TLinha> linhas = f.LinhasImpressao();
    int separadores = 0, detalhes = 0;
    for (const auto& l : linhas) {
        if (l.marcas.value(1) == u8FC("T")) {
            ++separadores;
            EXPECT_TRUE(l.textos.join(QString()).isEmpty());
        }
        if (l.textos.value(8) == u8FC("Nº DOC.:"))
            ++detalhes;
    }
    EXPECT_EQ(detalhes, f.Linhas.size());
    EXPECT_GE(separadores, 2);
    EXPECT_EQ(linhas.first().textos.value(1), f.Linhas.first().sTipoCta); // the kind on its first line
    bool menos = false;
    for (const auto& l : linhas)
        menos = menos || l.textos.value(6) == u8FC("-300,00");
    EXPECT_TRUE(menos);

    f.agrupamento = TFluxoCaixa::TAgrupamento::Categoria;
    f.Filtra();
    {
        TImpFluxo um(*b.dm), outro(*b.dm);
        EXPECT_NE(um.CodRelat(), outro.CodRelat());
        um.Grava(f.LinhasImpressao());
        outro.Grava({TImpFluxo::TLinha{{u8FC("OUTRA ESTAÇÃO")}, {}}});
        EXPECT_EQ(um.Linhas().size(), f.LinhasImpressao().size());
        ASSERT_EQ(outro.Linhas().size(), 1);
        EXPECT_EQ(outro.Linhas().first().value(u8FC("CM_COL1_TXT")).toString(), u8FC("OUTRA ESTAÇÃO"));
        TFrmDMImpNovoFluxo m(*b.dm);
        m.bNenhum = false;
        m.bCategoria = true;
        m.sDataIni = u8FC("01/03/2026");
        m.sDataFim = u8FC("31/03/2026");
        m.sSaldoFim = u8FC("- 12,50");
        QTemporaryDir pasta;
        const QString base = pasta.filePath(u8FC("fluxo"));
        ASSERT_TRUE(m.GerarPDF(um, base)) << m.Erro().toStdString();
        const QString texto = TextoPdf(base + u8FC(".PDF")).simplified();
        for (const char* esperado : {"RELATÓRIO DO FLUXO DE CAIXA", "TOTAIS NO PERÍODO", "01/03/2026", "ALUGUEL", "-600,00", "- 12,50",
                                     "SAIDA DE VALORES"})
            EXPECT_TRUE(texto.contains(u8FC(esperado))) << esperado << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(u8FC("OUTRA ESTAÇÃO")));
    }
    EXPECT_EQ(b.Valor(u8FC("SELECT COUNT(*) FROM TAB_IMP_FLUXO")).toInt(), 0);
}

// Both print buffers are their connection's own: another station (another attachment) sees none
// of a print's lines, and they go with the connection that wrote them.
TEST(FluxoCaixa, BothPrintBuffersAreTheirConnectionsOwn)
{
    TTesteBanco b;
    const struct {
        const char* nome;
        int colunas;
    } buffers[] = {{"FLUXO", 12}, {"RELAT_FIN", 6}};
    for (const auto& buf : buffers) {
        SCOPED_TRACE(buf.nome);
        const QString conexao = u8FC("outra-estacao-") + QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase outra = QSqlDatabase::cloneDatabase(b.dm->DBAUTO(), conexao);
            ASSERT_TRUE(outra.open()) << outra.lastError().text().toStdString();
            const QString contagem = u8FC("SELECT COUNT(*) FROM TAB_IMP_%1").arg(u8FC(buf.nome));
            const auto vistas = [&] {
                QSqlQuery q(outra);
                return q.exec(contagem) && q.next() ? q.value(0).toInt() : -1;
            };
            {
                TImpFluxo p(*b.dm, u8FC(buf.nome), buf.colunas);
                p.Grava({TImpFluxo::TLinha{{u8FC("LINHA UM")}, {}}, TImpFluxo::TLinha{{u8FC("LINHA DOIS")}, {}}});
                EXPECT_EQ(p.Linhas().size(), 2);
                EXPECT_EQ(vistas(), 0);
                TImpFluxo daOutra(*b.dm, u8FC(buf.nome), buf.colunas);
                EXPECT_NE(daOutra.CodRelat(), p.CodRelat());
            }
            EXPECT_EQ(b.Valor(contagem).toInt(), 0);
        }
        QSqlDatabase::removeDatabase(conexao);
    }
}

// Two stations on a loopback server: the lines one prints are never seen by the other; a print
// whose connection the server's restart took reads none back on the new one (it fails, never
// prints short); and a print cut short while the server PC was down (its own delete of its lines
// failed) leaves none behind once the server is up again.
TEST(FluxoCaixa, APrintCutByTheServersRestartLeavesNoBufferLines)
{
    const QString kSenha = u8FC("Fluxo-2026");
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    std::optional<TServidorFirebird> srv;
    srv.emplace(kSenha);
    inst.Escreve(u8FC("Firebird20.txt"));
    Instalacao::GravaSegredo(u8FC("BancoDeDados/SenhaSYSDBA"), kSenha);
    Instalacao::GravaConfig(u8FC("Firebird/Conf"), srv->Conf());
    QDir().mkpath(inst.Caminho(u8FC("DB")));
    for (const char* nome : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
        const QString destino = inst.Caminho(u8FC("DB/") + u8FC(nome));
        ASSERT_TRUE(QFile::copy(BaseModelo(u8FC(nome)), destino));
        QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QString arquivo = inst.Caminho(u8FC("DB/ZAVOR.CDB"));
    inst.Escreve(u8FC("zvnetwork.net"),
                 u8FC("[NETCFG]\r\nKRIPTO=N\r\nADDDB=%1\r\nADDIP=127.0.0.1\r\n").arg(srv->Nome(arquivo)).toUtf8());
    auto dm = std::make_unique<TDMPrincipal>(msg);
    dm->sCaminhoPrograma = inst.Caminho(u8FC("Quellox"));
    dm->AtualizaDatabase();
    ASSERT_FALSE(dm->bProblemas) << msg.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(dm->bEmbarcado);

    // What another station sees of the buffer (-1 when it cannot tell), on a connection of its own.
    fb::RegistraDriver();
    const auto vistas = [&](const QString& sWhere) {
        const QString conexao = u8FC("outra-estacao-") + QUuid::createUuid().toString(QUuid::Id128);
        int n = -1;
        {
            QSqlDatabase outra = QSqlDatabase::addDatabase(fb::NomeDriver(), conexao);
            outra.setDatabaseName(srv->Nome(arquivo));
            outra.setUserName(u8FC("SYSDBA"));
            outra.setPassword(kSenha);
            outra.setConnectOptions(u8FC("ISC_DPB_LC_CTYPE=UTF8"));
            EXPECT_TRUE(outra.open()) << outra.lastError().text().toStdString();
            QSqlQuery q(outra);
            if (q.exec(u8FC("SELECT COUNT(*) FROM TAB_IMP_FLUXO ") + sWhere) && q.next())
                n = q.value(0).toInt();
            else
                ADD_FAILURE() << q.lastError().text().toStdString();
        }
        QSqlDatabase::database(conexao, false).close();
        QSqlDatabase::removeDatabase(conexao);
        return n;
    };
    const QList<TImpFluxo::TLinha> linhas = {TImpFluxo::TLinha{{u8FC("ALUGUEL")}, {}}, TImpFluxo::TLinha{{u8FC("OFICINA")}, {}}};
    {
        TImpFluxo impressao(*dm);
        impressao.Grava(linhas);
        EXPECT_EQ(impressao.Linhas().size(), linhas.size());
        EXPECT_EQ(vistas(u8FC("WHERE CM_COD_RELAT = %1").arg(impressao.CodRelat())), 0);
        srv->Reinicia();
        // A read of the print that meets the dead connection first, its failure taken in stride
        // (the next statement connects again).
        QSqlQuery q(dm->DBAUTO());
        EXPECT_FALSE(q.exec(u8FC("SELECT 1 FROM RDB$DATABASE")));
        EXPECT_THROW(impressao.Linhas(), TErroBanco);
    }
    {
        TImpFluxo impressao(*dm);
        impressao.Grava(linhas);
        EXPECT_EQ(impressao.Linhas().size(), linhas.size());
        // The server PC goes down before the print ends: the print's delete of its lines fails.
        srv.reset();
    }
    srv.emplace(kSenha);
    EXPECT_EQ(vistas(QString()), 0);
    dm.reset();
}

TEST(FrmNovoFluxo, OpensOnTheMonthWithItsTotals)
{
    TTesteBanco b;
    preparaFC(b);
    const QDate hoje = b.dm->DataServidor();
    b.Sql(u8FC("UPDATE TAB_CONTAS SET CM_DAT_LANC = ? WHERE CM_COD_CONTA = 1"), {hoje});
    ASSERT_TRUE(Janelas::Existe(u8FC("TFrmNovoFluxo")));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmNovoFluxo>(j, u8FC("TFrmNovoFluxo"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u8FC("FLUXO DE CAIXA"));
    EXPECT_EQ(w->DbGridFluxo->rowCount(), 1);
    EXPECT_EQ(w->lblEntradas->text(), u8FC("R$ 1.000,00"));
    EXPECT_EQ(w->GrpSaldo->title(), u8FC("SALDO ATUAL - TODAS AS CONTAS"));
}
