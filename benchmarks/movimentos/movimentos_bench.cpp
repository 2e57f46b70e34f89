// The movements benchmark program.
//   movimentos_bench gera <folder> [entries]   makes ZAVOR.CDB there with every schema script and fills it
//   movimentos_bench mede <folder> [runs]      times the four measures
// The ledger is loaded by the engine itself (one EXECUTE BLOCK per table, each in one
// transaction): finance entries of every kind over ten years on five accounts, nine in ten
// settled, and transfers between them. Each measure runs once before timing to warm the page cache.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "context/DMPrincipal.h"
#include "database/Sql.h"
#include "finance/LeitorOFX.h"
#include "payables/Movimentacoes.h"
#include "statistics/Extrato.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTextStream>

namespace {
QTextStream saida(stdout);

// The accounts take the codes kConta to kConta + kContas - 1, which is 800 to 804. The number of
// transfers is fixed and does not follow the size given on the command line.
constexpr int kContas = 5, kTransf = 20000;
// The three codes can be equal because each is a key in a different table. The measures filter on
// kConta too, so it has to remain an account that gera fills.
constexpr int kCateg = 800, kDescr = 800, kConta = 800;

bool executa(QSqlDatabase& db, const char* nome, const QString& sql)
{
    return ExecutaCarga(db, saida, nome, sql);
}

// Loads the classifications and accounts first, because the entries and transfers carry their
// codes. The total time written at the end includes opening the database, as its timer starts
// before that.
int gera(const QString& pasta, int nContas)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    // Everything follows from the row number. Entry 10 has MOD(C, 10) = 0, so it stays open, with
    // no settlement date or value, and is worth 20. Multiples of 10 are also multiples of 5, so
    // every open entry falls on account 800, the one measured below. The dates repeat every 3,650
    // entries, which puts about 137 of the default 500,000 on each day. A transfer's two accounts
    // always differ: number 4 goes from 804 to 800.
    bool ok = executa(db, "classifications and accounts",
                      QStringLiteral("EXECUTE BLOCK AS DECLARE B INTEGER = 0; BEGIN "
                                     "INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (%1, 2, 'ALUGUEL'); "
                                     "INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) "
                                     "VALUES (%2, 'LOJA', 2, %1); "
                                     "WHILE (B < %4) DO BEGIN INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) "
                                     "VALUES (%3 + :B, 'BANCO ' || :B, 'BANCO ' || :B, 'N'); B = B + 1; END END")
                          .arg(kCateg)
                          .arg(kDescr)
                          .arg(kConta)
                          .arg(kContas))
              // Entry c: of kinds 1, 2, 3, 4, 5, 9, 10 in turn, on one of the accounts, over ten
              // years, the older ninety percent settled on their due date.
              && executa(db, "TAB_CONTAS",
                         QStringLiteral(
                             "EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE D DATE; BEGIN WHILE (C <= %1) DO BEGIN "
                             "D = DATEADD(MOD(C, 3650) DAY TO DATE '2016-01-02'); "
                             "INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_PARCELA, CM_TIP_ORIG_DEST, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, "
                             "CM_DAT_CAD, CM_DAT_VENC, CM_DAT_LANC, CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_JUROS, CM_DESCONTOS, "
                             "CM_COD_BCO_CTA, CM_COD_TIP_CTA, CM_NUM_DOC, CM_COD_MEIO_PGT, CM_COD_FOR) VALUES (:C, '1/1', 'OUTRO', "
                             "%2, %3, :D, :D, IIF(MOD(:C, 10) <> 0, :D, NULL), IIF(MOD(:C, 10) <> 0, 'PAGO', 'EM ABERTO'), "
                             "10 + MOD(:C, 990), IIF(MOD(:C, 10) <> 0, 10 + MOD(:C, 990), NULL), 0, 0, %4 + MOD(:C, %5), "
                             "DECODE(MOD(:C, 7), 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 9, 10), 'DOC ' || :C, 1 + MOD(:C, 10), -1); "
                             "C = C + 1; END END")
                             .arg(nContas)
                             .arg(kCateg)
                             .arg(kDescr)
                             .arg(kConta)
                             .arg(kContas))
              && executa(db, "TAB_TRANSF",
                         QStringLiteral("EXECUTE BLOCK AS DECLARE T INTEGER = 1; DECLARE D DATE; BEGIN WHILE (T <= %1) DO BEGIN "
                                        "D = DATEADD(MOD(T, 3650) DAY TO DATE '2016-01-02'); "
                                        "INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_VAL_TRANSF, CM_DAT_CAD, CM_DAT_DEBITO, CM_DAT_CRED, "
                                        "CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_TIP_TRANSF, CM_VAL_TAXA) VALUES (:T, 50 + MOD(:T, 500), :D, "
                                        ":D, DATEADD(1 DAY TO :D), %2 + MOD(:T, %3), %2 + MOD(:T + 1, %3), 'TED', 0); T = T + 1; END END")
                             .arg(kTransf)
                             .arg(kConta)
                             .arg(kContas));
    if (!ok)
        return 1;
    // Reuses ok, so a failure here also turns the exit code into 1, although the rows are already
    // loaded.
    ok = EstatisticasCarga(db, saida, {QStringLiteral("TAB_CONTAS"), QStringLiteral("TAB_TRANSF")});
    // The numbers are counted in the tables and not taken from the arguments, so they show what
    // was really stored.
    saida << QStringLiteral("%1 finance entries, %2 transfers in %3 (%4 s in all)")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSF")))
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

// Must be the first day of a month, since the measures get its last day by adding a month and
// taking one day off: 2024-03-31. The month has to lie inside the dates gera writes, which start
// on 2016-01-02 and span 3,650 days; this one begins 2,981 days in.
const QDate kMes(2024, 3, 1);

// 1. A month's movements of one account: the outgoings page, its grid totals, the transfers, the
// summary and the balances.
void medeMovimentos(TDMPrincipal& dm, int rodadas)
{
    // The object and its filters are set up once, outside the timed call, so only Carrega is
    // measured.
    TMovimentacoes m(dm);
    m.iCodBcoCta = kConta;
    m.pagina = TMovimentacoes::TPagina::Saidas;
    m.dataIni = kMes;
    m.dataFim = kMes.addMonths(1).addDays(-1);
    // The callback returns the number of rows loaded, so the result line can tell a quick answer
    // from an empty one. The run number it receives is not needed, as every run asks for the same
    // thing.
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        m.Carrega(false, true);
        return static_cast<int>(m.Linhas.size());
    });
    saida << LinhaCronometragem(QStringLiteral("a month's movements of one account, with their totals"), c) << Alvo(c, 300) << Qt::endl;
}

// 2. That account's statement of the month.
void medeExtrato(TDMPrincipal& dm, int rodadas)
{
    // Uses the same account and month as the first measure, so the two times can be compared over
    // the same ledger rows.
    TExtrato e(dm);
    e.iCodBcoCta = kConta;
    e.dataIni = kMes;
    e.dataFim = kMes.addMonths(1).addDays(-1);
    // Filtra is called again in each run on the same object, and the number of statement lines
    // goes back with the time.
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        e.Filtra();
        return static_cast<int>(e.Linhas.size());
    });
    saida << LinhaCronometragem(QStringLiteral("statement of one account for a month"), c) << Alvo(c, 200) << Qt::endl;
}

// 3. The month's DRE, all accounts.
void medeDRE(TDMPrincipal& dm, int rodadas)
{
    // Here the period is given as a year in text and a month number instead of two dates, both
    // taken from kMes so that it stays the month of the other measures. The -1 stands in place of
    // an account code and asks for all of them.
    TDRE d(dm);
    d.sAno = QString::number(kMes.year());
    d.iMes = kMes.month();
    d.iCodBcoCta = -1;
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        d.Filtra();
        return static_cast<int>(d.Linhas.size());
    });
    saida << LinhaCronometragem(QStringLiteral("DRE of a month"), c) << Alvo(c, 200) << Qt::endl;
}

// 4. A bank statement of 2,000 entries in OFX (the SGML form), read from memory.
void medeOFX(int rodadas)
{
    // The whole text is built before the timing begins and kept in memory, so neither building it
    // nor any disk access counts. This measure is the only one that needs no database.
    QByteArray ofx("OFXHEADER:100\r\nDATA:OFXSGML\r\nCHARSET:1252\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n"
                   "<BANKACCTFROM>\r\n<BANKID>341\r\n<ACCTID>12345-6\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n");
    for (int i = 0; i < 2000; ++i)
        ofx += QStringLiteral("<STMTTRN>\r\n<TRNTYPE>%1\r\n<DTPOSTED>202403%2120000[-3:BRT]\r\n<TRNAMT>%3%4.%5\r\n<FITID>%6\r\n"
                              "<CHECKNUM>%7\r\n<MEMO>PAGAMENTO DE FORNECEDOR N. %6\r\n</STMTTRN>\r\n")
                   .arg(i % 3 ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"))
                   .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                   .arg(i % 3 ? QStringLiteral("-") : QString())
                   .arg(10 + i % 977)
                   .arg(i % 100, 2, 10, QLatin1Char('0'))
                   .arg(100000 + i)
                   .arg(i)
                   .toLatin1();
    // Closes the elements opened in the first piece, in reverse order, with the closing balance
    // placed between the transaction list and the end of the statement.
    ofx += "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1000.00\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
    // One reader serves all the runs, so creating it is not part of the time.
    TYMOFXReader r;
    // Returns the reader's own count after each pass, which lets the printed line be checked
    // against the 2,000 entries of the text.
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        r.ProcessaTexto(ofx);
        return r.Count();
    });
    saida << LinhaCronometragem(QStringLiteral("OFX statement of 2,000 entries read"), c) << Alvo(c, 100) << Qt::endl;
}

// Works directly on the database in the folder, without the copies that the migration benchmarks
// make, so one generated ledger can be measured again and again.
int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    QSqlDatabase db = dm.DBAUTO();
    // Written first, because the times below mean little without the size of the ledger they were
    // taken on.
    saida << QStringLiteral("%1 finance entries, %2 transfers")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSF")))
          << Qt::endl;
    medeMovimentos(dm, rodadas);
    medeExtrato(dm, rodadas);
    medeDRE(dm, rodadas);
    medeOFX(rodadas);
    // Messages raised during the measures are collected in msg and shown at the end, so a measure
    // that complained does not pass for a good time.
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

// The defaults are 500,000 entries for gera and 101 runs for mede, far more than the migrations'
// 3, since each of these calls has a target of 300 ms or less.
int main(int argc, char** argv)
{
    return GeraMede(argc, argv, QStringLiteral("movimentos_bench gera <folder> [entries] | mede <folder> [runs]"), gera, 500000, mede, 101);
}
