// The conclusion benchmark program.
//   conclusao_bench gera <folder> [payments]   makes ZAVOR.CDB there with every schema script and
//                                              fills it
//   conclusao_bench mede <folder> [runs]       times concluding invoices in receiving
// The history is loaded by the engine itself (one EXECUTE BLOCK or INSERT ... SELECT per table,
// each in one transaction): one register with 250 closed cash days and today's open one, the
// payments spread over 200,000 invoices of one service order each in every kind (four in ten
// cash, two cards, a cheque, a bank slip, a deposit and a planned payment; the newest tenth not
// settled), one finance entry per payment as the posting makes it (none for planned ones), and
// per processed payment its cash movement on its day, with the change of the invoices that gave
// some (its DTR and its TAB_TROCO row). Each measure runs once before timing to warm the cache.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "invoicing/ConcluiFatura.h"
#include "invoicing/ItensAvulsos.h"
#include "invoicing/LancDin.h"
#include "cash/LancamentosFatura.h"
#include "invoicing/PgtFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/TotaisFatura.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"
#include "posting/Querys1.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <functional>
#include <memory>

namespace {
QTextStream saida(stdout);

constexpr int kFaturas = 200000;
constexpr int kDiasFechados = 250;
const QString kCaixa = QStringLiteral("CAIXA BENCH");
// The customer of the measured invoices: one with a history of his own among the loaded ones.
constexpr int kCliente = 7;
// The measured invoice: an order of 100.00 paid by a card of 50.00, a cheque of 30.00 and 40.00
// in cash, 20.00 over the total given back as change (cents).
constexpr qint64 kTotal = 10000, kCartao = 5000, kCheque = 3000, kDinheiro = 4000, kTroco = 2000;
constexpr double kAlvoMs = 100;

int gera(const QString& pasta, int nPagamentos)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TFrmQuerys1 posta(*modulo);
    const int iCateg = posta.DevolveCodCateg(QStringLiteral("CLIENTES"), 1);
    const int iDescr = posta.DevolveCodDescr(QStringLiteral("FATURA"), 1, iCateg);
    QString erro;
    const int iCxa = modulo->InsereLinhaIncrementa(QStringLiteral("TAB_CAD_CXA"), QStringLiteral("CM_COD_CXA"),
                                                   {{QStringLiteral("CM_DES_CXA"), kCaixa},
                                                    {QStringLiteral("CM_STA_TUS"), QStringLiteral("A")},
                                                    {QStringLiteral("CM_INA_TVO"), QStringLiteral("A")},
                                                    {QStringLiteral("CM_RES_TRI"), QStringLiteral("N")},
                                                    {QStringLiteral("CM_URS_PODE_ABRIR"), -1},
                                                    {QStringLiteral("CM_AUTOMATICO"), QStringLiteral("N")}},
                                                   &erro);
    if (iCxa < 1) {
        saida << "the register: " << erro << Qt::endl;
        return 1;
    }
    QSqlDatabase db = modulo->DBAUTO();
    if (!SemEscritasForcadas(db, saida))
        return 1;
    const auto executa = [&](const char* nome, const QString& sql) { return ExecutaCarga(db, saida, nome, sql); };

    // Day d (1..250) is d days after the first, the last closed one yesterday; day 251 is today's,
    // open. Invoice f belongs to day (f - 1) * 250 / 200,000 + 1; payment p to invoice
    // (p - 1) mod 200,000 + 1, of a kind by p mod 10; a cash payment of kind 0 gave 5.00 change.
    const QString primeiroDia = QStringLiteral("DATEADD(-%1 DAY TO CURRENT_DATE)").arg(kDiasFechados);
    const QString diaDaFatura = QStringLiteral("MOD(P - 1, %1) * %2 / %1 + 1").arg(kFaturas).arg(kDiasFechados);
    bool ok =
        executa("TAB_DIA_CXA",
                QStringLiteral("EXECUTE BLOCK AS DECLARE D INTEGER = 1; BEGIN WHILE (D <= %1) DO BEGIN "
                               "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_COD_USR_ABRE, CM_DIN_ABRE, "
                               "CM_DIN_SUPRI_ABRE, CM_CARD_ABRE, CM_CHQ_ABRE, CM_DIN_FECHA, CM_DIN_SUPRI_FECHA, CM_CARD_FECHA, "
                               "CM_CHQ_FECHA) VALUES (:D, %2, DATEADD(:D - 1 DAY TO %3), IIF(:D = %1, 'ABERTO', 'FECHADO'), -1, "
                               "200, 0, 0, 0, 200, 0, 0, 0); D = D + 1; END END")
                    .arg(kDiasFechados + 1)
                    .arg(iCxa)
                    .arg(primeiroDia))
        && executa("TAB_PGT_VND",
                   QStringLiteral(
                       "EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE T INTEGER; DECLARE F INTEGER; DECLARE DIA INTEGER; "
                       "DECLARE D TIMESTAMP; BEGIN WHILE (P <= %1) DO BEGIN "
                       "T = MOD(P, 10); F = MOD(P - 1, %2) + 1; DIA = %3; "
                       "D = DATEADD(480 + MOD(P, 600) MINUTE TO CAST(DATEADD(DIA - 1 DAY TO %4) AS TIMESTAMP)); "
                       "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_BOM_PAR, CM_DAT_LMB, "
                       "CM_VAL_PGT, CM_BAX_PGT, CM_COD_OS, CM_COD_VND, CM_COD_REC, CM_PAR_CEL, CM_DAT_PGT, CM_LAN_FLX, "
                       "CM_PRO_CES, CM_COD_BCO, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_NUM_CHQ, CM_NOS_NUM, CM_TIP_CARD, CM_VAL_CARD, "
                       "CM_TAR_IFA, CM_NUM_APR, CM_TROCO) "
                       "VALUES (:P, MOD(:F * 7919, 40000) + 1, :F, "
                       "DECODE(:T, 0, 'DIN', 1, 'DIN', 2, 'DIN', 3, 'DIN', 4, 'CAR', 5, 'CAR', 6, 'CHQ', 7, 'BLT', "
                       "8, 'DEP', 'PRV'), CAST(DATEADD(30 DAY TO :D) AS DATE), CAST(DATEADD(30 DAY TO :D) AS DATE), "
                       "50 + MOD(:P, 500), IIF(:P > %1 - %1 / 10 OR :T = 9, 'N', 'S'), -1, -1, -1, '1/1', :D, "
                       "IIF(:T IN (0, 1, 2, 3, 9), 'N', 'S'), IIF(:T = 9, 'N', 'S'), 1 + MOD(:P, 3), "
                       "IIF(:T IN (4, 5, 6), -1, %5), :DIA, IIF(:T IN (6, 7), LPAD(:P, 8, '0'), NULL), "
                       "IIF(:T = 7, LPAD(:P, 11, '0'), NULL), IIF(:T = 4, 'DÉBITO', IIF(:T = 5, 'CRÉDITO', NULL)), "
                       "IIF(:T IN (4, 5), (50 + MOD(:P, 500)) * 0.97, NULL), IIF(:T IN (4, 5), 3, NULL), "
                       "IIF(:T IN (4, 5), LPAD(:P, 6, '0'), NULL), IIF(:T = 0, 5, 0)); "
                       "P = P + 1; END END")
                       .arg(nPagamentos)
                       .arg(kFaturas)
                       .arg(diaDaFatura)
                       .arg(primeiroDia)
                       .arg(iCxa))
        // The invoices, numbered, each worth what its payments brought in, with the change given.
        && executa("TAB_FATURA",
                   QStringLiteral("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, "
                                  "CM_TIPO_FATURA, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_PGO, CM_TOT_TAL, CM_DIV_REST, "
                                  "CM_TROCO_DIN, CM_SEM_CAIXA) "
                                  "SELECT F, F, CLI, -1, DIA, 'EM', 'NORMAL', TOTAL, 0, 0, 0, TOTAL, 0, TROCO, 'N' FROM "
                                  "(SELECT CM_COD_FATURA F, MIN(CM_COD_CLI) CLI, CAST(MIN(CM_DAT_PGT) AS DATE) DIA, "
                                  "SUM(CM_VAL_PGT - CM_TROCO) TOTAL, SUM(CM_TROCO) TROCO FROM TAB_PGT_VND GROUP BY CM_COD_FATURA)"))
        && executa("TAB_CAD_OS",
                   QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_STA_TUS, CM_PLC_VEC, CM_VAL_PCS, "
                                  "CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_COD_FUN, CM_DAT_ENT, CM_DAT_SAI) "
                                  "SELECT CM_COD_FATURA, 'OS', CM_COD_FATURA, CM_COD_CLI, 'QUITADA', "
                                  "'ABC' || LPAD(MOD(CM_COD_FATURA, 10000), 4, '0'), CM_TOT_TAL, 0, 0, 0, 0, CM_TOT_TAL, -1, "
                                  "CM_DAT_EMI, CM_DAT_EMI FROM TAB_FATURA"))
        && executa("TAB_ITENS_FATURA",
                   QStringLiteral("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                                  "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) "
                                  "SELECT CM_COD_FATURA, CM_COD_FATURA, 'OS', CM_COD_FATURA, -1, -1, CM_TOT_TAL, 'N' FROM TAB_FATURA"))
        // The entries as the posting writes them; planned payments have none.
        && executa("TAB_CONTAS",
                   QStringLiteral(
                       "INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_RECORRENCIA, CM_PARCELA, CM_TIP_ORIG_DEST, "
                       "CM_RECORRENCIA, CM_COD_PARCELAMENTO, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_DAT_CAD, CM_DAT_VENC, "
                       "CM_DAT_LANC, CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_JUROS, CM_DESCONTOS, CM_COD_BCO_CTA, "
                       "CM_COD_TIP_CTA, CM_NUM_DOC, CM_COD_MEIO_PGT, CM_COD_ORIG_DEST, CM_COD_CLI, CM_COD_CXA, "
                       "CM_COD_FOR, CM_COD_FUN, CM_COD_BCO_ORIG_DEST, CM_COD_PGT, CM_HISTORICO, CM_COD_CONTA_PAI) "
                       "SELECT CM_COD_PGT, -1, CM_PAR_CEL, 'CLIENTE', 'NAO', -1, %1, %2, CAST(CM_DAT_PGT AS DATE), "
                       "IIF(CM_TIP_PGT = 'DIN', CAST(CM_DAT_PGT AS DATE), CM_BOM_PAR), "
                       "IIF(CM_TIP_PGT = 'DIN', CAST(CM_DAT_PGT AS DATE), IIF(CM_BAX_PGT = 'S', CM_BOM_PAR, NULL)), "
                       "IIF(CM_BAX_PGT = 'S', 'PAGO', 'EM ABERTO'), "
                       "DECODE(CM_TIP_PGT, 'DIN', CM_VAL_PGT - CM_TROCO, 'CAR', CM_VAL_CARD, CM_VAL_PGT), "
                       "IIF(CM_TIP_PGT = 'DIN' OR CM_BAX_PGT = 'S', "
                       "DECODE(CM_TIP_PGT, 'DIN', CM_VAL_PGT - CM_TROCO, 'CAR', CM_VAL_CARD, CM_VAL_PGT), NULL), "
                       "0, 0, CM_COD_BCO, 1, 'FATURA - ' || CM_COD_FATURA, "
                       "DECODE(CM_TIP_PGT, 'DIN', 1, 'CHQ', 2, 'BLT', 3, 'CAR', IIF(CM_TIP_CARD = 'DÉBITO', 5, 4), 'DEP', 9, NULL), "
                       "-1, CM_COD_CLI, -1, -1, -1, -1, CM_COD_PGT, "
                       "DECODE(CM_TIP_PGT, 'CHQ', 'Cheque Nº ' || CM_NUM_CHQ, 'BLT', 'Boleto Nº ' || CM_NOS_NUM, "
                       "'CAR', 'Nº Aprovação ' || CM_NUM_APR, ''), -1 FROM TAB_PGT_VND WHERE CM_TIP_PGT <> 'PRV'")
                       .arg(iCateg)
                       .arg(iDescr))
        // One movement per processed payment on its day (the key of the payment), and the change
        // of each invoice that gave some (above the payments' keys).
        && executa("TAB_MOVIMENTO_CAIXA",
                   QStringLiteral("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, "
                                  "CM_VALOR, CM_COD_USR, CM_LOGIN, CM_COD_FATURA, CM_COD_PGT, CM_OBS) "
                                  "SELECT CM_COD_PGT, %1, CM_COD_DIA_CAIXA, CM_DAT_PGT, CM_TIP_PGT, CM_VAL_PGT, -1, 'SISTEMA', "
                                  "CM_COD_FATURA, CM_COD_PGT, '' FROM TAB_PGT_VND WHERE CM_PRO_CES = 'S'")
                       .arg(iCxa))
        && executa("TAB_MOVIMENTO_CAIXA (change) and TAB_TROCO",
                   QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER; DECLARE F INTEGER; DECLARE DIA INTEGER; DECLARE D TIMESTAMP; "
                                  "DECLARE V NUMERIC(18,2); BEGIN "
                                  "FOR SELECT CM_COD_PGT, CM_COD_FATURA, CM_COD_DIA_CAIXA, CM_DAT_PGT, CM_TROCO FROM TAB_PGT_VND "
                                  "WHERE CM_TROCO > 0 INTO :P, :F, :DIA, :D, :V DO BEGIN "
                                  "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, "
                                  "CM_VALOR, CM_COD_USR, CM_LOGIN, CM_COD_FATURA, CM_COD_PGT, CM_OBS) VALUES (%1 + :P, %2, :DIA, :D, "
                                  "'DTR', :V, -1, 'SISTEMA', :F, -1, ''); "
                                  "INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA, CM_COD_CXA) "
                                  "VALUES (:P, :F, :V, CAST(:D AS DATE), %2); END END")
                       .arg(nPagamentos)
                       .arg(iCxa))
        // Invoice numbers go on after the history's.
        && executa("GEN_NUM_FATURA",
                   QStringLiteral("EXECUTE BLOCK AS DECLARE N BIGINT; BEGIN SELECT GEN_ID(GEN_NUM_FATURA, "
                                  "(SELECT MAX(CM_NUM_ERO) FROM TAB_FATURA) - GEN_ID(GEN_NUM_FATURA, 0)) FROM RDB$DATABASE INTO :N; END"));
    if (!ok)
        return 1;
    ok = EstatisticasCarga(db, saida,
                           {QStringLiteral("TAB_CAD_OS"), QStringLiteral("TAB_FATURA"), QStringLiteral("TAB_ITENS_FATURA"),
                            QStringLiteral("TAB_PGT_VND"), QStringLiteral("TAB_CONTAS"), QStringLiteral("TAB_DIA_CXA"),
                            QStringLiteral("TAB_MOVIMENTO_CAIXA"), QStringLiteral("TAB_TROCO")});
    saida << QStringLiteral("%1 payments, %2 finance entries, %3 invoices, %4 cash movements in %5 (%6 s in all)")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_FATURA")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")))
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

// ---- the measure -------------------------------------------------------------------------------

class TMedida {
public:
    TMedida(TDMPrincipal& dm, TMensagensRoteiro& msg) : m_dm(dm), m_msg(msg), m_db(dm.DBAUTO()) {}

    bool Abre()
    {
        m_iCxa = Sql::Primeiro(m_db, QStringLiteral("SELECT FIRST 1 CM_COD_CXA FROM TAB_CAD_CXA WHERE CM_DES_CXA = ?"), {kCaixa}).toInt();
        m_iDia = Sql::Primeiro(m_db, QStringLiteral("SELECT FIRST 1 CM_COD_DIA_CXA FROM TAB_DIA_CXA WHERE CM_COD_CXA = ? "
                                                    "AND CM_STA_TUS = 'ABERTO' ORDER BY CM_COD_DIA_CXA DESC"),
                                {m_iCxa})
                     .toInt();
        return m_iCxa > 0 && m_iDia > 0;
    }

    // A new invoice in receiving with its three payments entered, as the cash screen, the invoice
    // form and the entry dialogs leave it, and receiving's state read as its window shows it.
    std::unique_ptr<TPgtFatura> Prepara()
    {
        const double total = double(kTotal) / 100.0;
        int iOs = -1, iFat = -1;
        {
            TUnitOfWork u(m_db);
            QString erro;
            iOs = m_dm.InsereLinhaIncrementa(QStringLiteral("TAB_CAD_OS"), QStringLiteral("CM_COD_OS"),
                                             {{QStringLiteral("CM_TIP"), QStringLiteral("OS")},
                                              {QStringLiteral("CM_COD_CLI"), kCliente},
                                              {QStringLiteral("CM_STA_TUS"), QStringLiteral("FATURADA")},
                                              {QStringLiteral("CM_PLC_VEC"), QStringLiteral("BCH0001")},
                                              {QStringLiteral("CM_VAL_PCS"), total},
                                              {QStringLiteral("CM_VAL_SVS"), 0},
                                              {QStringLiteral("CM_VAL_TOT"), total},
                                              {QStringLiteral("CM_COD_FUN"), -1}},
                                             &erro);
            if (iOs < 1)
                throw TErroBanco(erro);
            Sql::Consulta(m_db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_NUM_OS = CM_COD_OS WHERE CM_COD_OS = ?"), {iOs});
            iFat = m_dm.InsereLinhaIncrementa(QStringLiteral("TAB_FATURA"), QStringLiteral("CM_COD_FATURA"),
                                              {{QStringLiteral("CM_TIPO_FATURA"), QStringLiteral("NORMAL")},
                                               {QStringLiteral("CM_SEM_CAIXA"), QStringLiteral("N")},
                                               {QStringLiteral("CM_COD_CLI"), kCliente},
                                               {QStringLiteral("CM_COD_FOR"), -1},
                                               {QStringLiteral("CM_DAT_EMI"), m_dm.DataServidor()},
                                               {QStringLiteral("CM_STA_TUS"), QStringLiteral("RC")},
                                               {QStringLiteral("CM_TOT_ACR"), 0},
                                               {QStringLiteral("CM_TOT_DES"), 0},
                                               {QStringLiteral("CM_TOT_PGO"), 0},
                                               {QStringLiteral("CM_SUB_TOT"), total},
                                               {QStringLiteral("CM_TOT_TAL"), total},
                                               {QStringLiteral("CM_DIV_REST"), total}},
                                              &erro);
            if (iFat < 1)
                throw TErroBanco(erro);
            if (m_dm.InsereLinhaIncrementa(QStringLiteral("TAB_ITENS_FATURA"), QStringLiteral("CM_COD_ITEM_FATURA"),
                                           {{QStringLiteral("CM_COD_FATURA"), iFat},
                                            {QStringLiteral("CM_TIP_DOC"), QStringLiteral("OS")},
                                            {QStringLiteral("CM_CART_ERA"), QStringLiteral("N")},
                                            {QStringLiteral("CM_COD_OS"), iOs},
                                            {QStringLiteral("CM_COD_VND"), -1},
                                            {QStringLiteral("CM_COD_REC_AVU"), -1},
                                            {QStringLiteral("CM_VALOR_DOC"), total}},
                                           &erro)
                < 1)
                throw TErroBanco(erro);
            u.Confirma();
        }
        pagamento(iFat, QStringLiteral("CAR"), kCartao);
        pagamento(iFat, QStringLiteral("CHQ"), kCheque);
        TLancDin din(m_dm);
        din.bPgtFatura = true;
        din.iCodCxa = m_iCxa;
        din.iCodDiaCxa = m_iDia;
        din.icodFatura = iFat;
        if (din.Lanca(QStringLiteral("40,00"), m_dm.DataServidor()) < 1)
            throw TErroBanco(QStringLiteral("the cash receipt was refused: ") + Ditas(m_msg));
        auto r = std::make_unique<TPgtFatura>(m_dm);
        r->AbreJanela = [](const QString&, const Janelas::Propriedades&) { return -1; };
        r->icodFatura = iFat;
        r->iCodCxa = m_iCxa;
        r->iCodDiaCxa = m_iDia;
        if (!r->Mostra() || !r->iTotalLancar.Zero() || r->iTroco.Centavos() != kTroco)
            throw TErroBanco(QStringLiteral("invoice %1 is not ready to conclude").arg(iFat));
        m_msg.ditas.clear();
        return r;
    }

    // After a run: the invoice numbered and emitted with its change, its four movements, every
    // payment processed and posted, its order paid.
    QString Confere(int iFat)
    {
        const QString fatura = Sql::Primeiro(m_db, QStringLiteral("SELECT CM_STA_TUS || '|' || IIF(CM_NUM_ERO > 0, 'N', '-') || '|' || "
                                                                  "CM_TROCO_DIN FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                                             {iFat})
                                   .toString();
        if (fatura != QStringLiteral("EM|N|20.00"))
            return QStringLiteral("invoice %1 is %2").arg(iFat).arg(fatura);
        const QString movimentos = Sql::Primeiro(m_db, QStringLiteral("SELECT LIST(CM_TIPO || '=' || CM_VALOR, ',') FROM "
                                                                      "(SELECT CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA "
                                                                      "WHERE CM_COD_FATURA = ? AND CM_COD_DIA_CXA = ? ORDER BY CM_TIPO)"),
                                                   {iFat, m_iDia})
                                       .toString();
        if (movimentos != QStringLiteral("CAR=50.00,CHQ=30.00,DIN=40.00,DTR=20.00"))
            return QStringLiteral("invoice %1 moved %2").arg(iFat).arg(movimentos);
        const int semConta = Sql::Primeiro(m_db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = ? AND "
                                                                "(P.CM_PRO_CES <> 'S' OR (SELECT COUNT(*) FROM TAB_CONTAS C "
                                                                "WHERE C.CM_COD_PGT = P.CM_COD_PGT) <> 1)"),
                                             {iFat})
                                 .toInt();
        if (semConta != 0)
            return QStringLiteral("invoice %1 has %2 payments unprocessed or without their one entry").arg(iFat).arg(semConta);
        const QString os = Sql::Primeiro(m_db, QStringLiteral("SELECT O.CM_STA_TUS FROM TAB_CAD_OS O JOIN TAB_ITENS_FATURA I "
                                                              "ON I.CM_COD_OS = O.CM_COD_OS WHERE I.CM_COD_FATURA = ?"),
                                         {iFat})
                               .toString()
                               .trimmed();
        if (os != QLatin1String("QUITADA"))
            return QStringLiteral("the order of invoice %1 is %2").arg(iFat).arg(os);
        return {};
    }

    // One measure: a fresh invoice before each run, the run timed, the invoice checked after it.
    void Mede(const QString& nome, int rodadas, const std::function<bool(TPgtFatura&)>& conclui)
    {
        TFalhas f;
        std::unique_ptr<TPgtFatura> r = Prepara();
        const TCronometragem c = Cronometra(
            rodadas,
            [&](int) {
                try {
                    return conclui(*r) ? 1 : 0;
                } catch (const std::exception& e) {
                    f.conta(QString::fromUtf8(e.what()));
                    return 0;
                }
            },
            [&] {
                const QString erro = Confere(r->icodFatura);
                if (!erro.isEmpty())
                    f.conta(erro + QStringLiteral(" (said: ") + Ditas(m_msg) + QLatin1Char(')'));
                m_msg.ditas.clear();
                r = Prepara();
            });
        saida << QStringLiteral("%1: median %2 ms  min %3 ms  max %4 ms  (%5 runs, the slowest run %6)")
                     .arg(nome)
                     .arg(c.tempos[c.tempos.size() / 2], 0, 'f', 1)
                     .arg(c.tempos.front(), 0, 'f', 1)
                     .arg(c.tempos.back(), 0, 'f', 1)
                     .arg(c.tempos.size())
                     .arg(c.iMaisLenta)
              << Alvo(c, kAlvoMs) << f.texto() << Qt::endl;
    }

private:
    // A card or cheque as its parcel dialog writes it (one parcel, in the finance flow, not
    // settled), with its finance entry, in one unit of work.
    void pagamento(int iFat, const QString& sTipo, qint64 iCentavos)
    {
        const double valor = double(iCentavos) / 100.0;
        const bool cartao = sTipo == QLatin1String("CAR");
        const QDate hoje = m_dm.DataServidor();
        TUnitOfWork u(m_db);
        TotaisFatura::Prende(m_dm, iFat);
        const int iCodPgt = LancamentosFatura::NovaChavePgt(m_dm);
        Sql::Consulta(m_db,
                      QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_PAR_CEL, CM_VAL_PGT, CM_VAL_CARD, CM_TAR_IFA, CM_TIP_PGT, "
                                     "CM_DAT_PGT, CM_BOM_PAR, CM_DAT_LMB, CM_TIP_CARD, CM_NUM_APR, CM_NUM_CHQ, CM_NOM_BCO, CM_NUM_AGC, "
                                     "CM_COD_BCO, CM_BAX_PGT, CM_LAN_FLX, CM_COD_FATURA, CM_COD_CLI, CM_COD_CXA, CM_COD_DIA_CAIXA, "
                                     "CM_PRO_CES) VALUES (?, '1/1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 'N', 'S', ?, ?, ?, ?, 'N')"),
                      {iCodPgt, valor, cartao ? QVariant(valor * 0.97) : QVariant(), cartao ? QVariant(3.0) : QVariant(), sTipo,
                       QDateTime(hoje, QTime(0, 0)), hoje.addDays(30), hoje.addDays(30),
                       cartao ? QVariant(QStringLiteral("CRÉDITO")) : QVariant(), cartao ? QVariant(QStringLiteral("123456")) : QVariant(),
                       cartao ? QVariant() : QVariant(QStringLiteral("00012345")), cartao ? QVariant() : QVariant(QStringLiteral("BANCO")),
                       cartao ? QVariant() : QVariant(QStringLiteral("0001")), iFat, kCliente, m_iCxa, m_iDia});
        if (!m_dm.DM1)
            m_dm.DM1 = new TFrmQuerys1(m_dm, &m_dm);
        m_dm.DM1->LancaRecebimento(iCodPgt);
        u.Confirma();
    }

    TDMPrincipal& m_dm;
    TMensagensRoteiro& m_msg;
    QSqlDatabase m_db;
    int m_iCxa = -1, m_iDia = -1;
};

// The records this connection has read of each table so far, through indices and sequentially
// (the engine's own counts).
struct TLeituras {
    qint64 iSequencial = 0, iIndice = 0;
};
QHash<QString, TLeituras> Leituras(QSqlDatabase db)
{
    QHash<QString, TLeituras> l;
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT TRIM(T.MON$TABLE_NAME), R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS "
                                                   "FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                                                   "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
                                                   "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    while (q.next())
        l.insert(q.value(0).toString(), {q.value(1).toLongLong(), q.value(2).toLongLong()});
    return l;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    dm.bCancelaRandom = true;
    QSqlDatabase db = dm.DBAUTO();
    saida << QStringLiteral("%1 payments, %2 finance entries, %3 invoices, %4 cash movements")
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_FATURA")))
                 .arg(ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")))
          << Qt::endl;
    TMedida m(dm, msg);
    if (!m.Abre()) {
        saida << "the register " << kCaixa << " or its open day is not in the database" << Qt::endl;
        return 1;
    }
    m.Mede(QStringLiteral("\"Concluir recebimento\" (TConcluiFatura::Executa) of a card, a cheque and cash with change, committed"),
           rodadas, [&](TPgtFatura& r) {
               msg.respostas = {true}; // the conclusion's question; the receipt's is answered No
               const bool ok = TConcluiFatura(r).Executa();
               msg.respostas.clear();
               return ok;
           });
    m.Mede(QStringLiteral("  of which its writes (TConcluiFatura::Grava, one unit of work), committed"), rodadas, [&](TPgtFatura& r) {
        TConcluiFatura(r).Grava(r.iTroco, {});
        return true;
    });
    // What one more conclusion reads, table by table: a statement that walks a large table shows
    // here whatever the machine's load did to the times above.
    std::unique_ptr<TPgtFatura> r = m.Prepara();
    const QHash<QString, TLeituras> antes = Leituras(db);
    msg.respostas = {true};
    TConcluiFatura(*r).Executa();
    msg.respostas.clear();
    const QHash<QString, TLeituras> depois = Leituras(db);
    qint64 indice = 0;
    QStringList sequenciais, varreduras, porIndice;
    for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
        const TLeituras a = antes.value(it.key());
        const qint64 idx = it.value().iIndice - a.iIndice;
        indice += idx;
        if (idx > 0 && !it.key().startsWith(QLatin1String("MON$")))
            porIndice << QStringLiteral("%1 %2").arg(it.key()).arg(idx);
        const qint64 seq = it.value().iSequencial - a.iSequencial;
        if (seq > 0 && !it.key().startsWith(QLatin1String("RDB$")) && !it.key().startsWith(QLatin1String("MON$"))) {
            sequenciais << QStringLiteral("%1 %2").arg(it.key()).arg(seq);
            if (seq > 1000)
                varreduras << it.key();
        }
    }
    sequenciais.sort();
    porIndice.sort();
    saida << QStringLiteral("one conclusion read %1 records through indices (%4); sequentially: %2%3")
                 .arg(indice)
                 .arg(sequenciais.isEmpty() ? QStringLiteral("none") : sequenciais.join(QStringLiteral(", ")))
                 .arg(varreduras.isEmpty() ? QString() : QStringLiteral("  [FULL SCANS of %1]").arg(varreduras.join(QStringLiteral(", "))))
                 .arg(porIndice.join(QStringLiteral(", ")))
          << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede(argc, argv, QStringLiteral("conclusao_bench gera <folder> [payments] | mede <folder> [runs]"),
                    gera, 500000, mede, 201);
}
