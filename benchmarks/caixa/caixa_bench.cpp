// The cash screen benchmark program.
//   caixa_bench gera <folder> [orders] [sales] [in the cash]   makes ZAVOR.CDB there with every
//                                                               schema script and fills it
//   caixa_bench mede <folder> [runs]                            times the cash screen's lists and
//                                                               its opening from an order's "Faturar"
// The history is made by the engine itself (one EXECUTE BLOCK per table): orders and sales spread
// over the statuses a shop's history has, a few of every kind waiting in "CAIXA" (a quarter of the
// orders in the cash insured, so listed by their deductible), loose receipts, and a month of
// invoices.
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "invoicing/Caixa.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/ModeloConsulta.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <exception>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoMs = 50;
constexpr double kAlvoJanelaMs = 700; // what every other window takes to open

// Every n-th row of a table waits in the cash; the others take the history's statuses.
int gera(const QString& pasta, int iOrdens, int iVendas, int iNoCaixa)
{
    TMensagensRoteiro msg;
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    const int iOsCaixa = iNoCaixa / 2, iVndCaixa = iNoCaixa / 3, iRecCaixa = iNoCaixa - iOsCaixa - iVndCaixa;
    // Run as plain text (the sizes are this program's own numbers): a prepared text would take the
    // block's ":I" for placeholders of its own.
    const auto bloco = [&](const QString& sql, const QVariantList& valores) {
        QString texto = sql;
        for (const QVariant& v : valores)
            texto.replace(texto.indexOf(QLatin1Char('?')), 1, QString::number(v.toInt()));
        QSqlQuery q(db);
        if (!q.exec(texto))
            throw TErroBanco(q.lastError());
    };
    bloco(QStringLiteral(
              "EXECUTE BLOCK AS DECLARE N INTEGER = ?; DECLARE PASSO INTEGER = ?; DECLARE SEGURO INTEGER = ?; DECLARE I INTEGER = 1; "
              "DECLARE ST VARCHAR(10); BEGIN WHILE (I <= N) DO BEGIN "
              "ST = CASE WHEN MOD(I, PASSO) = 0 THEN 'CAIXA' WHEN MOD(I, 5) = 0 THEN 'EM ABERTO' WHEN MOD(I, 5) = 1 "
              "THEN 'QUITADA' WHEN MOD(I, 5) = 2 THEN 'FATURADA' WHEN MOD(I, 5) = 3 THEN 'CARTEIRA' ELSE 'CANCELADA' END; "
              "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, CM_DAT_SAI, "
              "CM_STA_TUS, CM_VAL_TOT, CM_COD_SEG, CM_FRAN_QUIA, CM_COD_FUN) VALUES (:I, 'OS', :I, MOD(:I, 40000) + 2, "
              "'CLIENTE ' || MOD(:I, 40000), 'GOL 1.0', 'ABC' || MOD(:I, 10000), DATEADD(-MOD(:I, 4000) DAY TO CURRENT_DATE), "
              ":ST, MOD(:I, 3000) + 0.5, IIF(MOD(:I, :SEGURO) = 0, 1, -1), IIF(MOD(:I, :SEGURO) = 0, 250, 0), -1); "
              "I = I + 1; END END"),
          {iOrdens, qMax(1, iOrdens / qMax(1, iOsCaixa)), 4 * qMax(1, iOrdens / qMax(1, iOsCaixa))});
    bloco(QStringLiteral(
              "EXECUTE BLOCK AS DECLARE N INTEGER = ?; DECLARE PASSO INTEGER = ?; DECLARE I INTEGER = 1; DECLARE ST VARCHAR(10); BEGIN "
              "WHILE (I <= N) DO BEGIN "
              "ST = CASE WHEN MOD(I, PASSO) = 0 THEN 'CAIXA' WHEN MOD(I, 4) = 0 THEN 'EM ABERTO' WHEN MOD(I, 4) = 1 "
              "THEN 'QUITADA' WHEN MOD(I, 4) = 2 THEN 'FATURADA' ELSE 'CARTEIRA' END; "
              "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_TIPO, CM_STA_TUS, "
              "CM_VAL_TOT, CM_DAT_VND) VALUES (:I, :I, IIF(MOD(:I, 3) = 0, 1, MOD(:I, 40000) + 2), 'CLIENTE ' || MOD(:I, 40000), "
              "'12345678901', 'VENDA', :ST, MOD(:I, 900) + 0.9, DATEADD(-MOD(:I, 4000) DAY TO CURRENT_TIMESTAMP)); "
              "I = I + 1; END END"),
          {iVendas, qMax(1, iVendas / qMax(1, iVndCaixa))});
    bloco(QStringLiteral(
              "EXECUTE BLOCK AS DECLARE N INTEGER = ?; DECLARE NC INTEGER = ?; DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO BEGIN "
              "INSERT INTO TAB_REC_IBO (CM_COD_REC, CM_DAT_REC, CM_RAZ_SOC, CM_CNPJ, CM_VAL_REC, CM_STA_TUS) VALUES (:I, "
              "DATEADD(-MOD(:I, 4000) DAY TO CURRENT_DATE), 'PAGADOR ' || :I, '11222333000181', 10, "
              "IIF(:I <= :NC, 'CAIXA', 'QUITADA')); I = I + 1; END END"),
          {qMax(iRecCaixa * 20, iRecCaixa), iRecCaixa});
    bloco(QStringLiteral(
              "EXECUTE BLOCK AS DECLARE N INTEGER = ?; DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO BEGIN "
              "INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TOT_TAL, "
              "CM_NOM_CLI) VALUES (:I, :I, MOD(:I, 40000) + 1, DATEADD(-MOD(:I, 4000) DAY TO CURRENT_DATE), "
              "IIF(MOD(:I, 50) = 0, 'PR', 'EM'), 100, 'CONSUMIDOR'); I = I + 1; END END"),
          {iOrdens / 2});
    bloco(QStringLiteral("EXECUTE BLOCK AS DECLARE I VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                         "WHERE RDB$RELATION_NAME IN ('TAB_CAD_OS', 'TAB_VND_BAL', 'TAB_REC_IBO', 'TAB_FATURA') INTO :I DO "
                         "EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || I || '\"'; END"),
          {});
    DevolveEscritasForcadas(db, saida);
    saida << QStringLiteral("%1 orders, %2 sales, %3 documents in the cash").arg(iOrdens).arg(iVendas).arg(iNoCaixa)
          << Qt::endl;
    return 0;
}

// The whole list as the screen reads it: the union, then every row fetched.
int leTudo(TModeloConsulta& m)
{
    while (m.canFetchMore())
        m.fetchMore();
    return m.rowCount();
}

// The order window's "Faturar": the cash screen opened on an order sent to the cash, up to the
// moment the invoice form it opens is shown (then both are closed). Each run invoices another
// order; afterwards its invoice is deleted and the order is put back in the cash, untimed, so
// the kept database stays as it was made. A register with today's open day is added once.
TCronometragem medeFaturarDaOrdem(TDMPrincipal& dm, int rodadas, TFalhas& falhas)
{
    QSqlDatabase db = dm.DBAUTO();
    const auto exec = [&](const QString& sql, const QVariantList& v = {}) { Sql::Consulta(db, sql, v); };
    if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CXA WHERE CM_COD_CXA = 990001")).toInt() == 0) {
        exec(QStringLiteral("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                            "VALUES (990001, 'CAIXA DO BENCHMARK', 'A', 'A', 'N')"));
        exec(QStringLiteral("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) "
                            "VALUES (990001, 990001, CURRENT_DATE, 'ABERTO')"));
    }
    exec(QStringLiteral("UPDATE TAB_DIA_CXA SET CM_DIA = CURRENT_DATE WHERE CM_COD_DIA_CXA = 990001"));
    QList<int> ordens;
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT FIRST 200 CM_COD_OS FROM TAB_CAD_OS WHERE CM_STA_TUS = 'CAIXA' "
                                                   "AND COALESCE(CM_COD_SEG, 0) < 1 ORDER BY CM_COD_OS"));
    while (q.next())
        ordens << q.value(0).toInt();
    if (ordens.isEmpty()) {
        falhas.conta(QStringLiteral("no uninsured order in the cash"));
        return {};
    }
    // Timed by hand: the run ends when the form shows, not when the windows are closed again.
    const auto umaVez = [&](int os) {
        dm.iCodCxaSel = 990001;
        bool viuFatura = false;
        double ms = -1;
        auto caixa = Janelas::CriaModal(QStringLiteral("TFrmCaixa"), dm, nullptr, {{"iCodOs", os}, {"bFaturar", true}});
        if (!caixa) {
            falhas.conta(QStringLiteral("TFrmCaixa is not built"));
            return ms;
        }
        // The invoice form shown ends the measure; then every window over the cash screen (the
        // form and what it opened) and the screen itself are closed.
        QTimer olha;
        olha.setInterval(1);
        QElapsedTimer relogio;
        QObject::connect(&olha, &QTimer::timeout, [&] {
            if (!viuFatura)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("FrmFatura") && w->isVisible()) {
                        viuFatura = true;
                        ms = relogio.nsecsElapsed() / 1e6;
                    }
            if (!viuFatura)
                return;
            if (auto* topo = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                topo->done(QDialog::Rejected); // a locked window's reject only warns
        });
        olha.start();
        QTimer::singleShot(30000, caixa.get(), [&] { caixa->done(QDialog::Rejected); });
        relogio.start();
        caixa->exec();
        if (!viuFatura)
            falhas.conta(QStringLiteral("the invoice form did not open for order %1").arg(os));
        exec(QStringLiteral("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA IN (SELECT CM_COD_FATURA FROM TAB_ITENS_FATURA "
                            "WHERE CM_COD_OS = ?)"),
             {os});
        exec(QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = ?"), {os});
        return ms;
    };
    TCronometragem c;
    umaVez(ordens.first()); // warm-up
    for (int i = 1; i <= rodadas; ++i) {
        const double ms = umaVez(ordens.at(i % ordens.size()));
        if (ms < 0)
            continue;
        if (c.tempos.empty() || ms > *std::max_element(c.tempos.begin(), c.tempos.end()))
            c.iMaisLenta = i;
        c.tempos.push_back(ms);
    }
    std::sort(c.tempos.begin(), c.tempos.end());
    c.linhas = 1;
    return c;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    const int nOs = Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")).toInt();
    const int nVnd = Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL")).toInt();
    saida << QStringLiteral("%1 orders, %2 sales").arg(nOs).arg(nVnd) << Qt::endl;
    TCaixa c(dm);
    const TCronometragem e = Cronometra(rodadas, [&](int) {
        c.AbreEnviados();
        return leTudo(c.Enviados());
    });
    saida << LinhaCronometragem(QStringLiteral("the sent-to-cash list (TCaixa::AbreEnviados, every row)"), e)
          << Alvo(e, kAlvoMs) << Qt::endl;
    const QDate hoje = dm.DataServidor();
    c.Periodo.Inicia(hoje);
    const TCronometragem f = Cronometra(rodadas, [&](int) {
        c.FiltraFatura();
        return c.Faturas().rowCount();
    });
    saida << LinhaCronometragem(QStringLiteral("the invoices of this month, \"Todas\" (TCaixa::FiltraFatura, first page)"), f)
          << Qt::endl;
    TFalhas falhas;
    const TCronometragem g = medeFaturarDaOrdem(dm, std::min(rodadas, 11), falhas);
    saida << LinhaCronometragem(QStringLiteral("the order's \"Faturar\": cash screen opened up to the invoice form shown"), g)
          << Alvo(g, kAlvoJanelaMs) << Qt::endl;
    if (!falhas.texto().isEmpty())
        saida << falhas.texto() << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const auto n = [&](int i, int padrao) { return a.size() > i ? a.at(i).toInt() : padrao; };
    try {
        if (a.size() >= 3 && a.at(1) == QLatin1String("gera"))
            return gera(a.at(2), n(3, 200000), n(4, 100000), n(5, 300));
        if (a.size() >= 3 && a.at(1) == QLatin1String("mede"))
            return mede(a.at(2), n(3, 31));
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    saida << "usage: caixa_bench gera <folder> [orders] [sales] [in the cash] | mede <folder> [runs]" << Qt::endl;
    return 2;
}
