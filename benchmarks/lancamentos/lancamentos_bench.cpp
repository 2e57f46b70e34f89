// The finance-entry benchmark program.
//   lancamentos_bench gera <folder> [payments]   makes ZAVOR.CDB there with every schema script and
//                                                fills it
//   lancamentos_bench mede <folder> [runs]       times posting payments' finance entries
// The history is loaded by the engine itself (one EXECUTE BLOCK or INSERT ... SELECT per table,
// each in one transaction): 150,000 service orders and 50,000 sales, 200,000 invoices of one or
// two of them, the payments spread over the invoices in every kind, one finance entry per payment
// as the posting makes it, and 30 cash days of 2,000 movements each. Each measure runs once
// before timing to warm the page cache. The cheque control's month is measured on the same history.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"
#include "posting/Querys1.h"
#include "receivables/CtrChq.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <functional>
#include <iterator>
#include <vector>

namespace {
QTextStream saida(stdout);

constexpr int kOrdens = 150000;
constexpr int kVendas = 50000;
constexpr int kFaturas = kOrdens + kVendas;
constexpr int kDiasCaixa = 30;
constexpr int kMovimentosDia = 2000;
// The cash day the cash totals' measure reads: the last one.
constexpr int kDiaMedido = kDiasCaixa;

bool executa(QSqlDatabase& db, const char* nome, const QString& sql)
{
    return ExecutaCarga(db, saida, nome, sql);
}

int conta(QSqlDatabase db, const QString& sql)
{
    return ContaCarga(db, sql);
}

int gera(const QString& pasta, int nPagamentos)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    // The finance code rows every customer payment's entry takes.
    TFrmQuerys1 posta(*modulo);
    const int iCateg = posta.DevolveCodCateg(QStringLiteral("CLIENTES"), 1);
    const int iDescr = posta.DevolveCodDescr(QStringLiteral("FATURA"), 1, iCateg);
    QSqlDatabase db = modulo->DBAUTO();
    // Without forced writes while it loads; they are put back at the end.
    if (!SemEscritasForcadas(db, saida))
        return 1;

    // Invoice f groups order f (f <= kOrdens) or sale f - kOrdens; every fifth one a sale as well.
    // Payment p belongs to invoice (p - 1) mod kFaturas + 1; its kind goes by p mod 10: four in
    // ten cash, two cards (one debit), a cheque, a bank slip, a deposit and a planned payment;
    // the newest tenth is still open. Dates run from 2015 over about ten years.
    bool ok = executa(db, "TAB_CAD_OS",
                      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                     "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_STA_TUS, CM_PLC_VEC, "
                                     "CM_VAL_TOT) VALUES (:I, 'OS', :I, MOD(:I * 7919, 40000) + 1, 'QUITADA', "
                                     "'ABC' || LPAD(MOD(:I, 10000), 4, '0'), 100 + MOD(:I, 900)); I = I + 1; END END")
                          .arg(kOrdens))
              && executa(db, "TAB_VND_BAL",
                         QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_TIPO, CM_STA_TUS, "
                                        "CM_DAT_VND, CM_VAL_TOT) VALUES (:I, :I, MOD(:I * 104729, 40000) + 1, 'VENDA', 'QUITADA', "
                                        "DATEADD(MOD(:I, 3650) DAY TO TIMESTAMP '2015-01-02 10:00'), 50 + MOD(:I, 400)); "
                                        "I = I + 1; END END")
                             .arg(kVendas))
              && executa(db, "TAB_FATURA and TAB_ITENS_FATURA",
                         QStringLiteral("EXECUTE BLOCK AS DECLARE F INTEGER = 1; DECLARE K INTEGER = 1; BEGIN "
                                        "WHILE (F <= %1) DO BEGIN "
                                        "INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, "
                                        "CM_TIPO_FATURA, CM_TOT_TAL) VALUES (:F, :F, MOD(:F * 7919, 40000) + 1, "
                                        "DATEADD(MOD(:F, 3650) DAY TO DATE '2015-01-02'), 'EM', 'NORMAL', 250); "
                                        "IF (F <= %2) THEN INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, "
                                        "CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_VALOR_DOC) VALUES (:K, :F, 'OS', :F, -1, 100); "
                                        "ELSE INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, "
                                        "CM_COD_OS, CM_COD_VND, CM_VALOR_DOC) VALUES (:K, :F, 'VENDA', -1, :F - %2, 100); "
                                        "K = K + 1; "
                                        "IF (MOD(F, 5) = 0) THEN BEGIN INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, "
                                        "CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_VALOR_DOC) VALUES (:K, :F, "
                                        "'VENDA', -1, MOD(:F / 5, %3) + 1, 150); K = K + 1; END "
                                        "F = F + 1; END END")
                             .arg(kFaturas)
                             .arg(kOrdens)
                             .arg(kVendas))
              && executa(db, "TAB_PGT_VND",
                         QStringLiteral(
                             "EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE T INTEGER; DECLARE F INTEGER; "
                             "DECLARE D TIMESTAMP; BEGIN WHILE (P <= %1) DO BEGIN "
                             "T = MOD(P, 10); F = MOD(P - 1, %2) + 1; "
                             "D = DATEADD(MOD(F, 3650) DAY TO TIMESTAMP '2015-01-02 09:00'); "
                             "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_BOM_PAR, "
                             "CM_VAL_PGT, CM_BAX_PGT, CM_COD_OS, CM_COD_VND, CM_COD_REC, CM_PAR_CEL, CM_DAT_PGT, CM_LAN_FLX, "
                             "CM_PRO_CES, CM_COD_BCO, CM_NUM_CHQ, CM_NOS_NUM, CM_TIP_CARD, CM_VAL_CARD, CM_NUM_APR, CM_TROCO) "
                             "VALUES (:P, MOD(:F * 7919, 40000) + 1, :F, "
                             "DECODE(:T, 0, 'DIN', 1, 'DIN', 2, 'DIN', 3, 'DIN', 4, 'CAR', 5, 'CAR', 6, 'CHQ', 7, 'BLT', "
                             "8, 'DEP', 'PRV'), CAST(DATEADD(30 DAY TO :D) AS DATE), 50 + MOD(:P, 500), "
                             "IIF(:P > %1 - %1 / 10, 'N', 'S'), -1, -1, -1, '1/1', :D, 'S', 'S', 1 + MOD(:P, 3), "
                             "IIF(:T IN (6, 7), LPAD(:P, 8, '0'), NULL), IIF(:T = 7, LPAD(:P, 11, '0'), NULL), "
                             "IIF(:T = 4, 'DÉBITO', IIF(:T = 5, 'CRÉDITO', NULL)), IIF(:T IN (4, 5), (50 + MOD(:P, 500)) * 0.97, NULL), "
                             "IIF(:T IN (4, 5), LPAD(:P, 6, '0'), NULL), IIF(:T = 0, 5, 0)); "
                             "P = P + 1; END END")
                             .arg(nPagamentos)
                             .arg(kFaturas))
              // The entries as the posting writes them (the document text without the numbers,
              // which the posting reads from NUMEROS_OS_VENDA).
              && executa(db, "TAB_CONTAS",
                         QStringLiteral(
                             "INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_RECORRENCIA, CM_PARCELA, CM_TIP_ORIG_DEST, "
                             "CM_RECORRENCIA, CM_COD_PARCELAMENTO, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_DAT_CAD, CM_DAT_VENC, "
                             "CM_DAT_LANC, CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_JUROS, CM_DESCONTOS, CM_COD_BCO_CTA, "
                             "CM_COD_TIP_CTA, CM_NUM_DOC, CM_COD_MEIO_PGT, CM_COD_ORIG_DEST, CM_COD_CLI, CM_COD_CXA, "
                             "CM_COD_FOR, CM_COD_FUN, CM_COD_BCO_ORIG_DEST, CM_COD_PGT, CM_HISTORICO, CM_COD_CONTA_PAI) "
                             "SELECT CM_COD_PGT, -1, CM_PAR_CEL, 'CLIENTE', 'NAO', -1, %1, %2, CM_DAT_PGT, "
                             "IIF(CM_TIP_PGT = 'DIN', CAST(CM_DAT_PGT AS DATE), CM_BOM_PAR), "
                             "IIF(CM_TIP_PGT = 'DIN', CAST(CM_DAT_PGT AS DATE), IIF(CM_BAX_PGT = 'S', CM_BOM_PAR, NULL)), "
                             "IIF(CM_BAX_PGT = 'S', 'PAGO', 'EM ABERTO'), "
                             "DECODE(CM_TIP_PGT, 'DIN', CM_VAL_PGT - CM_TROCO, 'CAR', CM_VAL_CARD, CM_VAL_PGT), "
                             "IIF(CM_TIP_PGT = 'DIN' OR CM_BAX_PGT = 'S', "
                             "DECODE(CM_TIP_PGT, 'DIN', CM_VAL_PGT - CM_TROCO, 'CAR', CM_VAL_CARD, CM_VAL_PGT), NULL), "
                             "0, 0, CM_COD_BCO, 1, 'FATURA - ', "
                             "DECODE(CM_TIP_PGT, 'DIN', 1, 'CHQ', 2, 'BLT', 3, 'CAR', IIF(CM_TIP_CARD = 'DÉBITO', 5, 4), 'DEP', 9, NULL), "
                             "-1, CM_COD_CLI, -1, -1, -1, -1, CM_COD_PGT, "
                             "DECODE(CM_TIP_PGT, 'CHQ', 'Cheque Nº ' || CM_NUM_CHQ, 'BLT', 'Boleto Nº ' || CM_NOS_NUM, "
                             "'CAR', 'Nº Aprovação ' || CM_NUM_APR, ''), -1 FROM TAB_PGT_VND")
                             .arg(iCateg)
                             .arg(iDescr))
              // A settled slip's bank fee, under its entry, for one slip in five.
              && executa(db, "TAB_CONTAS (slip fees)",
                         QStringLiteral("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_CONTA_PAI, CM_COD_PGT, CM_COD_TIP_CTA, "
                                        "CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_DAT_CAD, CM_DAT_VENC, CM_DAT_LANC, CM_COD_BCO_CTA, "
                                        "CM_TIP_ORIG_DEST, CM_HISTORICO) SELECT %1 + CM_COD_PGT, CM_COD_PGT, -1, 3, 'PAGO', 2.5, "
                                        "2.5, CM_BOM_PAR, CM_BOM_PAR, CM_BOM_PAR, CM_COD_BCO, 'BANCO/CONTA', 'TARIFA' "
                                        "FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'BLT' AND CM_BAX_PGT = 'S' AND MOD(CM_COD_PGT, 50) = 7")
                             .arg(nPagamentos))
              // The cash days of the automatic register, each with its movements.
              && executa(db, "TAB_DIA_CXA and TAB_MOVIMENTO_CAIXA",
                         QStringLiteral(
                             "EXECUTE BLOCK AS DECLARE D INTEGER = 1; DECLARE M INTEGER; DECLARE K INTEGER = 1; "
                             "DECLARE CXA INTEGER; BEGIN "
                             "SELECT COALESCE(MIN(CM_COD_CXA), 1) FROM TAB_CAD_CXA WHERE CM_AUTOMATICO = 'S' INTO :CXA; "
                             "WHILE (D <= %1) DO BEGIN "
                             "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE) "
                             "VALUES (:D, :CXA, DATEADD(:D DAY TO DATE '2025-01-01'), IIF(:D = %1, 'ABERTO', 'FECHADO'), 200); "
                             "M = 1; WHILE (M <= %2) DO BEGIN "
                             "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, "
                             "CM_VALOR, CM_COD_USR, CM_LOGIN, CM_COD_FATURA, CM_COD_PGT, CM_OBS) VALUES (:K, :CXA, :D, "
                             "DATEADD(:M * 20 SECOND TO CAST(DATEADD(:D DAY TO DATE '2025-01-01') AS TIMESTAMP)), "
                             "DECODE(MOD(:M, 12), 0, 'DTR', 1, 'SDIN', 2, 'CAR', 3, 'CHQ', 4, 'BLT', 5, 'DEP', 6, 'SCAR', "
                             "7, 'REF', 'DIN'), 10 + MOD(:M * 37, 300), -1, 'SISTEMA', MOD(:K, %3) + 1, -1, ''); "
                             "K = K + 1; M = M + 1; END "
                             "INSERT INTO TAB_TROCO_DIN (CM_COD_TROCO_DIN, CM_VAL_TROCO, CM_COD_FATURA, CM_COD_CXA, "
                             "CM_COD_DIA_CXA, CM_DATA) VALUES (:D, 15, :D, :CXA, :D, CAST(DATEADD(:D DAY TO DATE '2025-01-01') "
                             "AS TIMESTAMP)); "
                             "D = D + 1; END END")
                             .arg(kDiasCaixa)
                             .arg(kMovimentosDia)
                             .arg(kFaturas));
    if (!ok)
        return 1;
    // Fresh index statistics for the loaded tables.
    ok = EstatisticasCarga(db, saida,
                           {QStringLiteral("TAB_CAD_OS"), QStringLiteral("TAB_VND_BAL"), QStringLiteral("TAB_FATURA"),
                            QStringLiteral("TAB_ITENS_FATURA"), QStringLiteral("TAB_PGT_VND"), QStringLiteral("TAB_CONTAS"),
                            QStringLiteral("TAB_DIA_CXA"), QStringLiteral("TAB_MOVIMENTO_CAIXA"), QStringLiteral("TAB_TROCO_DIN")});
    saida << QStringLiteral("%1 payments, %2 finance entries, %3 cash movements in %4 (%5 s in all)")
                 .arg(conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND")))
                 .arg(conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")))
                 .arg(conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")))
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

// The target of each whole measure, at the median.
constexpr double kAlvoMs = 20;
QString alvo(const TCronometragem& c)
{
    return Alvo(c, kAlvoMs);
}

// The kinds the measured posts take in turn, as the receiving windows write them.
struct TTipoMedido {
    const char* tipo;
    const char* baixa;
};
constexpr TTipoMedido kTipos[] = {{"DIN", "S"}, {"CAR", "N"}, {"CHQ", "S"}, {"BLT", "N"}, {"DEP", "S"}};

// 1. Posting one new payment: its key from GEN_COD_PGT, its row, its entry; one unit of work.
void medePostagem(TDMPrincipal& dm, int rodadas)
{
    TFrmQuerys1 posta(dm);
    QSqlDatabase db = dm.DBAUTO();
    QRandomGenerator r(20240315);
    TFalhas f;
    int iUltimo = -1;
    const auto insere = [&](int i) {
        const TTipoMedido& t = kTipos[i % std::size(kTipos)];
        const int chave = dm.GeraSequence(QStringLiteral("TAB_PGT_VND"), QStringLiteral("GEN_COD_PGT"));
        const int fatura = 1 + r.bounded(kFaturas);
        ExecutaComando(db,
                       QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_BOM_PAR, "
                                      "CM_VAL_PGT, CM_BAX_PGT, CM_COD_OS, CM_COD_VND, CM_COD_REC, CM_PAR_CEL, CM_DAT_PGT, "
                                      "CM_LAN_FLX, CM_PRO_CES, CM_COD_BCO, CM_NUM_CHQ, CM_NOS_NUM, CM_TIP_CARD, CM_VAL_CARD, "
                                      "CM_NUM_APR, CM_TROCO) VALUES (?, ?, ?, ?, CURRENT_DATE + 30, 123.45, ?, -1, -1, -1, "
                                      "'1/1', CURRENT_TIMESTAMP, 'S', 'N', 2, '00001234', '', 'CRÉDITO', 119.75, '998877', 0)"),
                       {chave, 1 + fatura % 40000, fatura, QString::fromLatin1(t.tipo), QString::fromLatin1(t.baixa)});
        return chave;
    };
    const TCronometragem c = Cronometra(
        rodadas,
        [&](int i) {
            try {
                TUnitOfWork u(db);
                iUltimo = insere(i);
                posta.LancaRecebimento(iUltimo);
                u.Confirma();
                return 1;
            } catch (const std::exception& e) {
                f.conta(QString::fromUtf8(e.what()));
                return 0;
            }
        },
        [&] {
            if (conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = %1").arg(iUltimo)) != 1)
                f.conta(QStringLiteral("payment %1 has no one entry").arg(iUltimo));
        });
    saida << LinhaCronometragem(QStringLiteral("posting a new payment (its key, its row, LancaRecebimento), committed"), c)
          << alvo(c) << f.texto() << Qt::endl;

    // Its parts alone: the entry of a payment whose row is already there, and the row alone.
    std::vector<int> novos;
    const TCronometragem semEntrada = Cronometra(rodadas, [&](int i) {
        TUnitOfWork u(db);
        novos.push_back(insere(i));
        u.Confirma();
        return 1;
    });
    saida << LinhaCronometragem(QStringLiteral("  of which the key and the row, committed"), semEntrada) << Qt::endl;
    std::size_t iProx = 0;
    const TCronometragem entrada = Cronometra(rodadas, [&](int) {
        posta.LancaRecebimento(novos[iProx++ % novos.size()]);
        return 1;
    });
    saida << LinhaCronometragem(QStringLiteral("  of which LancaRecebimento (a new entry), committed"), entrada) << Qt::endl;
}

// 2. Posting an existing payment again (settled since): its entry found and edited.
void medeRepostagem(TDMPrincipal& dm, int rodadas)
{
    TFrmQuerys1 posta(dm);
    QSqlDatabase db = dm.DBAUTO();
    const int nPagamentos = conta(db, QStringLiteral("SELECT MAX(CM_COD_PGT) FROM TAB_PGT_VND"));
    QRandomGenerator r(20240316);
    TFalhas f;
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        const int pgt = 1 + r.bounded(qMax(1, nPagamentos));
        try {
            TUnitOfWork u(db);
            ExecutaComando(db, QStringLiteral("UPDATE TAB_PGT_VND SET CM_BAX_PGT = IIF(CM_BAX_PGT = 'S', 'N', 'S') WHERE CM_COD_PGT = ?"),
                           {pgt});
            posta.LancaRecebimento(pgt);
            u.Confirma();
            return 1;
        } catch (const std::exception& e) {
            f.conta(QString::fromUtf8(e.what()));
            return 0;
        }
    });
    saida << LinhaCronometragem(QStringLiteral("settling or unsettling an older payment and posting it again, committed"), c)
          << alvo(c) << f.texto() << Qt::endl;
}

// 3. The cash totals of a day with 2,000 movements (TotaisEmCaixa): the day is kDiaMedido of the
// automatic register, open, with its movements, transfers and change in the database, among the
// other days' movements.
void medeTotaisEmCaixa(TDMPrincipal& dm, int rodadas)
{
    TFrmQuerys1 caixa(dm);
    QSqlDatabase db = dm.DBAUTO();
    const int iCodCxa = conta(db, QStringLiteral("SELECT CM_COD_CXA FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = %1").arg(kDiaMedido));
    const int nMov = conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = %1").arg(kDiaMedido));
    TFalhas f;
    qint64 primeiro = -1;
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        try {
            const TFrmQuerys1::TTotaisCaixa t = caixa.TotaisEmCaixa(iCodCxa, kDiaMedido);
            // Every run reads the same committed day: one answer differing is a fault, not noise.
            if (primeiro == -1)
                primeiro = t.dTotDinCxa.Centavos();
            else if (t.dTotDinCxa.Centavos() != primeiro)
                f.conta(QStringLiteral("the cash total changed between runs"));
            return 1;
        } catch (const std::exception& e) {
            f.conta(QString::fromUtf8(e.what()));
            return 0;
        }
    });
    saida << LinhaCronometragem(QStringLiteral("cash totals (TotaisEmCaixa) of a day with %1 movements").arg(nMov), c)
          << alvo(c) << f.texto() << Qt::endl;
}

// 4. The cheque control of one month (TCtrChq, as its window filters): every cheque received in
// January 2020, all statuses, read to its last row, and the list's total; and the same month by
// its good-for date.
constexpr double kAlvoCtrChqMs = 200;
void medeControleCheques(TDMPrincipal& dm, int rodadas)
{
    TCtrChq c(dm);
    TFiltroCtrChq f;
    f.dIni = QDate(2020, 1, 1);
    f.dFim = QDate(2020, 1, 31);
    for (bool bBomPara : {false, true}) {
        f.bPorBomPara = bBomPara;
        TFalhas falhas;
        int linhas = -1;
        qint64 total = -1;
        const TCronometragem t = Cronometra(rodadas, [&](int) {
            try {
                QSqlQuery q = c.AbreLista(f);
                int n = 0;
                while (q.next())
                    ++n;
                const qint64 soma = c.Total(f).Centavos();
                // Every run reads the same committed month.
                if (linhas == -1) {
                    linhas = n;
                    total = soma;
                } else if (n != linhas || soma != total) {
                    falhas.conta(QStringLiteral("the month's list changed between runs"));
                }
                return 1;
            } catch (const std::exception& e) {
                falhas.conta(QString::fromUtf8(e.what()));
                return 0;
            }
        });
        saida << LinhaCronometragem(QStringLiteral("cheque control of one month by %1 (%2 cheques, the list and its total)")
                                        .arg(bBomPara ? QStringLiteral("good-for date") : QStringLiteral("date received"))
                                        .arg(linhas),
                                    t)
              << Alvo(t, kAlvoCtrChqMs) << falhas.texto() << Qt::endl;
    }
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    QSqlDatabase db = dm.DBAUTO();
    saida << QStringLiteral("%1 payments, %2 finance entries, %3 invoices")
                 .arg(conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND")))
                 .arg(conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")))
                 .arg(conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_FATURA")))
          << Qt::endl;
    medePostagem(dm, rodadas);
    medeRepostagem(dm, rodadas);
    medeTotaisEmCaixa(dm, rodadas);
    medeControleCheques(dm, rodadas);
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede(argc, argv, QStringLiteral("lancamentos_bench gera <folder> [payments] | mede <folder> [runs]"),
                    gera, 500000, mede, 301);
}
