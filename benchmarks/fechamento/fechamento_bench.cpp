// The cash closing benchmark program.
//   fechamento_bench gera <folder> [movements]   makes ZAVOR.CDB there with every schema script
//                                                and fills it
//   fechamento_bench mede <folder> [runs]        times closing a day of 2,000 movements
// The history is comum/HistoricoCaixa.h's (four registers, closed cash days of 2,000 movements
// each) with the card and cheque payments of its movements, already handed to their accounts.
// Before each run (untimed) register 1001 opens a day of today with 2,000 movements of a
// counter's mix and their card and cheque payments still in the register; the run loads the
// closing as the window does and closes it with counts that match and a float of 100,00.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/HistoricoCaixa.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "cash/FechaCaixa.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

constexpr int kMovimentosDia = 2000;
constexpr int kCaixas = 4;
constexpr int kCaixa = 1001;
constexpr int kOperadora = 1;
constexpr int kContaOperadora = 3;
constexpr int kContaSangria = 5;

int gera(const QString& pasta, int nMovimentos)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    bool ok = CarregaHistoricoCaixa(db, saida, qMax(1, nMovimentos / kMovimentosDia), kMovimentosDia, kCaixas)
              && ExecutaCarga(db, saida, "TAB_PGT_VND",
                              QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, "
                                             "CM_COD_CLI, CM_COD_CXA, CM_COD_BCO, CM_COD_DIA_CAIXA, CM_COD_OPE, CM_TAR_IFA, "
                                             "CM_DAT_PGT, CM_PRO_CES) SELECT M.CM_COD_PGT, M.CM_TIPO, M.CM_VALOR, "
                                             "M.CM_COD_FATURA, 5, -1, IIF(M.CM_TIPO = 'CAR', %1, 1), M.CM_COD_DIA_CXA, "
                                             "IIF(M.CM_TIPO = 'CAR', %2, -1), 2, CAST(M.CM_DATA AS DATE), 'S' "
                                             "FROM TAB_MOVIMENTO_CAIXA M WHERE M.CM_TIPO IN ('CAR', 'CHQ')")
                                  .arg(kContaOperadora)
                                  .arg(kOperadora))
              && ExecutaCarga(db, saida, "TAB_CAD_OPE and the bleed account",
                              QStringLiteral("EXECUTE BLOCK AS BEGIN INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) "
                                             "VALUES (%1, 'REDE', %2); UPDATE TAB_CON_FIG SET CM_BCO_CTA_SANGRIA = %3; END")
                                  .arg(kOperadora)
                                  .arg(kContaOperadora)
                                  .arg(kContaSangria));
    if (!ok)
        return 1;
    ok = EstatisticasCarga(db, saida,
                           {QStringLiteral("TAB_DIA_CXA"), QStringLiteral("TAB_MOVIMENTO_CAIXA"), QStringLiteral("TAB_PGT_VND")});
    saida << QStringLiteral("%1 cash movements in %2 cash days, %3 payments in %4 (%5 s in all)")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_DIA_CXA")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND")))
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

// A fresh open day of register 1001, today, of 2,000 movements (by m mod 20: 8 in cash, 4 card,
// 2 cheque, a bank slip, change paid out, a supply, a deposit, a receipt of a payable and a small
// bleed) with a payment still in the register for each card and cheque movement; the register
// open. Its code, or -1 when the engine refused it.
int abreDia(QSqlDatabase& db)
{
    const QString sql = QStringLiteral(
        "EXECUTE BLOCK RETURNS (D INTEGER) AS DECLARE M INTEGER = 1; DECLARE K INTEGER; DECLARE P INTEGER; "
        "DECLARE T CHAR(4); DECLARE V NUMERIC(15, 2); BEGIN "
        "SELECT COALESCE(MAX(CM_COD_DIA_CXA), 0) + 1 FROM TAB_DIA_CXA INTO :D; "
        "SELECT COALESCE(MAX(CM_COD_MOV_CXA), 0) FROM TAB_MOVIMENTO_CAIXA INTO :K; "
        "SELECT COALESCE(MAX(CM_COD_PGT), 0) FROM TAB_PGT_VND INTO :P; "
        "IF (P < K) THEN P = K; "
        "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, CM_DIN_SUPRI_ABRE, "
        "CM_CARD_ABRE, CM_CHQ_ABRE) VALUES (:D, %1, CURRENT_DATE, 'ABERTO', 200, 0, 0, 0); "
        "UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'A' WHERE CM_COD_CXA = %1; "
        "WHILE (M <= %2) DO BEGIN "
        "K = K + 1; P = P + 1; "
        "T = DECODE(MOD(M, 20), 8, 'CAR', 9, 'CAR', 10, 'CAR', 11, 'CAR', 12, 'CHQ', 13, 'CHQ', 14, 'BLT', 15, 'DTR', "
        "16, 'REF', 17, 'DEP', 18, 'PRV', 19, 'SDIN', 'DIN'); "
        "V = IIF(T IN ('DTR', 'SDIN'), 1 + MOD(M * 7, 20), 10 + MOD(M * 37, 300)) + MOD(M, 100) / 100.0; "
        "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
        "CM_COD_USR, CM_LOGIN, CM_COD_FATURA, CM_COD_PGT, CM_OBS) VALUES (:K, %1, :D, "
        "DATEADD(:M * 15 SECOND TO DATEADD(8 HOUR TO CAST(CURRENT_DATE AS TIMESTAMP))), :T, :V, -1, 'SISTEMA', :K, :P, ''); "
        "IF (T IN ('CAR', 'CHQ')) THEN "
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_COD_CXA, CM_COD_BCO, "
        "CM_COD_DIA_CAIXA, CM_COD_OPE, CM_TAR_IFA, CM_DAT_PGT, CM_PRO_CES) VALUES (:P, :T, :V, :K, 5, %1, -1, :D, "
        "IIF(:T = 'CAR', %3, -1), 2, CURRENT_DATE, 'S'); "
        "M = M + 1; END SUSPEND; END")
                            .arg(kCaixa)
                            .arg(kMovimentosDia)
                            .arg(kOperadora);
    db.transaction();
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        saida << "opening a day: " << TErroBanco::texto(q.lastError()) << Qt::endl;
        db.rollback();
        return -1;
    }
    const int iDia = q.value(0).toInt();
    q.finish();
    return db.commit() ? iDia : -1;
}

constexpr double kAlvoMs = 1000;

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    dm.sNomePC = QStringLiteral("CAIXA1");
    dm.sLogado = QStringLiteral("SISTEMA");
    QSqlDatabase db = dm.DBAUTO();
    saida << QStringLiteral("%1 cash movements before the runs")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")))
          << Qt::endl;
    TFalhas falhas;
    int iDia = abreDia(db);
    const TCronometragem c = Cronometra(
        rodadas,
        [&](int) {
            if (iDia <= 0) {
                falhas.conta(QStringLiteral("no day to close"));
                return 0;
            }
            try {
                TFechaCaixa f(dm);
                f.iCodCxa = kCaixa;
                f.iCodDiaCxa = iDia;
                if (!f.Carrega()) {
                    falhas.conta(QStringLiteral("the day could not be loaded"));
                    return 0;
                }
                TContagemFechamento cont;
                for (int i = 0; i < 4; ++i)
                    cont.sContagem[i] = TFechaCaixa::ValorSimples(f.Esperado(i));
                cont.sFundo = QStringLiteral("100,00");
                // Continue with the total bleed; no receipt printed.
                msg.respostas = {true, false};
                msg.ditas.clear();
                if (!f.FechaCaixa(cont, QString())) {
                    falhas.conta(QStringLiteral("not closed: ") + Ditas(msg));
                    return 0;
                }
                return 1;
            } catch (const std::exception& e) {
                falhas.conta(QString::fromUtf8(e.what()));
                return 0;
            }
        },
        [&] { iDia = abreDia(db); });
    saida << LinhaCronometragem(QStringLiteral("closing a day of 2,000 movements (load and close)"), c) << Alvo(c, kAlvoMs)
          << falhas.texto() << Qt::endl;
    // What the last closing booked, to see it did the whole work.
    saida << QStringLiteral("last day closed: %1 of its movements, %2 card and cheque payments still in the register")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA M JOIN TAB_DIA_CXA D ON "
                                                    "D.CM_COD_DIA_CXA = M.CM_COD_DIA_CXA WHERE D.CM_STA_TUS = 'FECHADO' AND "
                                                    "D.CM_COD_DIA_CXA = (SELECT MAX(CM_COD_DIA_CXA) - 1 FROM TAB_DIA_CXA)")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_CXA = ? AND CM_TIP_PGT IN "
                                                    "('CAR', 'CHQ') AND CM_COD_DIA_CAIXA < (SELECT MAX(CM_COD_DIA_CXA) FROM "
                                                    "TAB_DIA_CXA)"),
                                 {kCaixa}))
          << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede(argc, argv, QStringLiteral("fechamento_bench gera <folder> [movements] | mede <folder> [runs]"), gera,
                    500000, mede, 21);
}
