/*
 * Repairs customer receipts and their finance entries in bulk. Each job opens one unit of work on
 * the principal's database and confirms it as its last step. The jobs read their candidate rows
 * into memory through linhas before the loop that writes, so a job may change or delete the very
 * rows its list was built from. The writing goes row by row through the payment, finance or query
 * classes, except in RecalcSinal, where two UPDATE statements compare and write by themselves. The
 * jobs share nothing but the principal and do not call one another.
 */
#include "products/ManutRecebimentos.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosVenda.h"
#include "posting/Querys1.h"

#include <QDate>
#include <QList>
#include <QVariant>

#include <algorithm>
#include <tuple>

namespace {


// The jobs default the callback to an empty std::function, and calling an empty one throws
// std::bad_function_call, hence the test.
void passoReceb(const TManutRecebimentos::Progresso& progresso, int feitos, int total)
{
    if (progresso)
        progresso(feitos, total);
}

// Copies the whole result into memory, one list per row; no rows give an empty list. Callers
// address the values by position, so the column order of each SELECT is tied to the indexes used
// after it.
QList<QVariantList> linhas(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QList<QVariantList> r;
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    const int n = q.record().count();
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < n; ++i)
            l << q.value(i);
        r << l;
    }
    return r;
}

// A child entry of a settled slip's entry as the relaunch compares it with the one it would write.
using TFilha = std::tuple<int, int, int, qint64, QDate, QString, int, int>; // kind, category, description, value, date, number, account, customer

} // namespace

// Brings the child entries of each settled slip to the set its fee, discount and interest call
// for. The expected and the stored children are built as tuples and compared as sorted lists, and
// only a slip whose lists differ is rewritten. The result counts removed plus inserted entries:
// two stored children replaced by three add 5.
int TManutRecebimentos::RelancaTarifaJurosBoleto(const Progresso& progresso)
{
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    TFrmQuerys1& q1 = TFrmQuerys1::De(m_p);
    TLancamentosFinanceiros contas(m_p);
    // The codes are the same for every slip, so they are looked up once before the loop. The kind
    // and category passed here must agree with those put into TNova below: kind 3 with category 1
    // for the fee, kind 1 for the interest, kind 3 for the discount.
    const int iDescrTarifa = q1.DevolveCodDescr(QStringLiteral("BOLETO"), 3, 1);
    const int iCategJuros = q1.DevolveCodCateg(QStringLiteral("CLIENTES"), 1);
    const int iDescrJuros = q1.DevolveCodDescr(QStringLiteral("GANHO COM JUROS"), 1, iCategJuros);
    const int iCategDesc = q1.DevolveCodCateg(QStringLiteral("CLIENTES"), 3);
    const int iDescrDesc = q1.DevolveCodDescr(QStringLiteral("PERDAS COM DESCONTO"), 3, iCategDesc);

    // The column order fixes the indexes used in the loop: p[1] fee, p[2] discount, p[3] value,
    // p[4] paid, p[5] and p[6] the two numbers, p[7] date, p[8] account, p[9] customer.
    const QList<QVariantList> pgts =
        linhas(db, QStringLiteral("SELECT CM_COD_PGT, CM_TAR_BLT, CM_DES_CNT, CM_VAL_PGT, CM_VAL_PGO, CM_NOS_NUM, CM_NUM_CHQ, CM_BOM_PAR, "
                                  "CM_COD_BCO, CM_COD_CLI FROM TAB_PGT_VND WHERE CM_TIP_PGT = ? AND CM_BAX_PGT = ? ORDER BY CM_COD_PGT"),
               {Codigo(TFormaPagamento::Boleto), QStringLiteral("S")});
    const int total = int(pgts.size());
    passoReceb(progresso, 0, total);
    int feitos = 0, escritas = 0;
    // Takes the lowest entry code when a payment has several, so repeated runs settle on the same
    // parent.
    const auto pai = [&](int iCodPgt) {
        return Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_PGT = ? ORDER BY CM_COD_CONTA"),
                             {iCodPgt});
    };
    for (const QVariantList& p : pgts) {
        const int iCodPgt = p[0].toInt();
        QVariant iPai = pai(iCodPgt);
        if (!iPai.isValid()) {
            // The receipt's own entry first; a payment the finance module does not post (kept out
            // of the cash flow) has none and gets no children.
            q1.LancaRecebimento(iCodPgt);
            // The entry is looked up again instead of using the call's return value, so the parent
            // code comes from the table in both cases.
            iPai = pai(iCodPgt);
        }
        if (!iPai.isValid() || iPai.isNull()) {
            // A skipped slip still counts as done, otherwise the progress would stop short of its
            // total.
            passoReceb(progresso, ++feitos, total);
            continue;
        }
        const qint64 tarifa = Dinheiro::Centavos(p[1]), desconto = Dinheiro::Centavos(p[2]), valor = Dinheiro::Centavos(p[3]),
                     pago = Dinheiro::Centavos(p[4]);
        // Interest is only what was paid above the value: 100.00 paid with 103.50 gives 10350 -
        // 10000 = 350 cents. A slip paid at or below its value gives 0, never a negative amount.
        const qint64 juros = valor < pago ? pago - valor : 0;
        // The trim only decides which column is used; the chosen text itself is kept with its
        // blanks.
        const QString sNumero = p[5].toString().trimmed().isEmpty() ? p[6].toString() : p[5].toString();
        const QDate bomPara = p[7].toDate();
        // Null becomes 0 for the comparison only, and the stored children get the same treatment
        // below, so null on both sides counts as equal. The insert uses p[8] and p[9] as read and
        // keeps a null.
        const int iBco = p[8].isNull() ? 0 : p[8].toInt(), iCli = p[9].isNull() ? 0 : p[9].toInt();
        struct TNova {
            int iTipo, iCateg, iDescr;
            qint64 valor;
            bool bTarifa;
        };
        // Only an amount above 0 makes a child, so a slip expects between none and three. With
        // none expected, children still stored are removed and nothing is inserted.
        QList<TNova> novas;
        if (tarifa > 0)
            novas << TNova{3, 1, iDescrTarifa, tarifa, true};
        if (desconto > 0)
            novas << TNova{3, iCategDesc, iDescrDesc, desconto, false};
        if (juros > 0)
            novas << TNova{1, iCategJuros, iDescrJuros, juros, false};
        QList<TFilha> esperadas, atuais;
        // The fee is booked against the bank, so its customer is -1, just as the insert below
        // writes it. If the two places disagreed, every run would see a difference and rewrite the
        // slip.
        for (const TNova& n : novas)
            esperadas << TFilha{n.iTipo, n.iCateg, n.iDescr, n.valor, bomPara, sNumero, iBco, n.bTarifa ? -1 : iCli};
        // The columns follow the element order of TFilha, and the nulls of account and customer
        // become 0 as on the expected side.
        for (const QVariantList& f :
             linhas(db, QStringLiteral("SELECT CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_VALOR, CM_DAT_VENC, CM_NUM_DOC, "
                                       "CM_COD_BCO_CTA, CM_COD_CLI FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = ?"),
                    {iPai}))
            atuais << TFilha{f[0].toInt(), f[1].toInt(), f[2].toInt(), Dinheiro::Centavos(f[3]), f[4].toDate(), f[5].toString(),
                             f[6].isNull() ? 0 : f[6].toInt(), f[7].isNull() ? 0 : f[7].toInt()};
        // The stored children come in no set order, so both lists are sorted before the
        // comparison. Repeats still matter: two identical fee entries against one expected are a
        // difference.
        std::sort(esperadas.begin(), esperadas.end());
        std::sort(atuais.begin(), atuais.end());
        if (esperadas != atuais) {
            // Only this slip's children are made again: those of other payments stay.
            escritas += int(atuais.size());
            // All children of this parent go at once, which is why their number was taken from the
            // list read beforehand.
            contas.ApagaFilhas(iPai.toInt());
            for (const TNova& n : novas) {
                const QVariant v = TCentavos::DeCentavos(n.valor).ParaColuna();
                // The columns compared above are filled from the same values as the expected
                // tuple; a change to one of them must be made in both places. CM_COD_PGT is -1 so
                // that the parent lookup, which searches by payment code, cannot pick up a child.
                contas.Insere(QVariantMap{{QStringLiteral("CM_COD_CONTA_PAI"), iPai},
                                          {QStringLiteral("CM_COD_TIP_CTA"), n.iTipo},
                                          {QStringLiteral("CM_COD_CATEG_CTA"), n.iCateg},
                                          {QStringLiteral("CM_COD_DESCR_CTA"), n.iDescr},
                                          {QStringLiteral("CM_VALOR"), v},
                                          {QStringLiteral("CM_VALOR_LAN"), v},
                                          {QStringLiteral("CM_JUROS"), 0},
                                          {QStringLiteral("CM_DESCONTOS"), 0},
                                          {QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago)},
                                          {QStringLiteral("CM_DAT_CAD"), p[7]},
                                          {QStringLiteral("CM_DAT_VENC"), p[7]},
                                          {QStringLiteral("CM_DAT_LANC"), p[7]},
                                          {QStringLiteral("CM_HISTORICO"), QString::fromUtf8("Boleto Nº ") + sNumero},
                                          {QStringLiteral("CM_NUM_DOC"), sNumero},
                                          {QStringLiteral("CM_TIP_ORIG_DEST"), n.bTarifa ? QStringLiteral("BANCO/CONTA") : QStringLiteral("CLIENTE")},
                                          {QStringLiteral("CM_COD_MEIO_PGT"), n.bTarifa ? 9 : 10},
                                          {QStringLiteral("CM_COD_BCO_CTA"), p[8]},
                                          {QStringLiteral("CM_COD_BCO_ORIG_DEST"), n.bTarifa ? p[8] : QVariant(-1)},
                                          {QStringLiteral("CM_COD_CLI"), n.bTarifa ? QVariant(-1) : p[9]},
                                          {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
                                          {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
                                          {QStringLiteral("CM_COD_RECORRENCIA"), -1},
                                          {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
                                          {QStringLiteral("CM_COD_ORIG_DEST"), -1},
                                          {QStringLiteral("CM_COD_FOR"), -1},
                                          {QStringLiteral("CM_COD_FUN"), -1},
                                          {QStringLiteral("CM_COD_PGT"), -1},
                                          {QStringLiteral("CM_COD_CXA"), -1}});
                ++escritas;
            }
        }
        passoReceb(progresso, ++feitos, total);
    }
    uow.Confirma();
    return escritas;
}

// Deletes through TPagamentosVenda, one payment at a time, and adds up what each deletion returns.
// With invoice 57 gone, a payment naming 57 is taken, while one with null, 0 or -1 fails the test
// for a code above 0.
int TManutRecebimentos::PgtSemFatura(const Progresso& progresso)
{
    // Payments that name an invoice no longer there. A payment of no invoice (null, or the -1 of
    // the cash supplies and loose cash) is no dangling link and stays.
    m_p.RegistraLOG(QStringLiteral("Manute recebimento sem fatura"), QString());
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    const QList<QVariantList> l = linhas(db, QStringLiteral("SELECT A.CM_COD_PGT FROM TAB_PGT_VND A WHERE A.CM_COD_FATURA > 0 AND NOT EXISTS "
                                                            "(SELECT 1 FROM TAB_FATURA B WHERE B.CM_COD_FATURA = A.CM_COD_FATURA) "
                                                            "ORDER BY A.CM_COD_PGT"));
    const int total = int(l.size());
    passoReceb(progresso, 0, total);
    TPagamentosVenda pagamentos(m_p);
    // The two counters differ in meaning: n sums the results of the deletions, feitos counts the
    // payments visited.
    int n = 0, feitos = 0;
    for (const QVariantList& r : l) {
        n += pagamentos.Apaga(r[0].toInt());
        passoReceb(progresso, ++feitos, total);
    }
    uow.Confirma();
    return n;
}

// Hands each payment to LancaRecebimento and counts those for which it returns a value above 0, so
// the result can be smaller than the number of payments visited.
int TManutRecebimentos::VerificaRecebimentos(const Progresso& progresso)
{
    // Every payment but the vouchers gets its finance entry brought in line with it.
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    // IS DISTINCT FROM also keeps payments whose type is null; a plain <> would compare to unknown
    // and drop them.
    const QList<QVariantList> l = linhas(db, QStringLiteral("SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE CM_TIP_PGT IS DISTINCT FROM ? "
                                                            "ORDER BY CM_COD_PGT"),
                                         {Codigo(TFormaPagamento::Vale)});
    const int total = int(l.size());
    passoReceb(progresso, 0, total);
    TFrmQuerys1& q1 = TFrmQuerys1::De(m_p);
    int n = 0, feitos = 0;
    for (const QVariantList& r : l) {
        if (q1.LancaRecebimento(r[0].toInt()) > 0)
            ++n;
        passoReceb(progresso, ++feitos, total);
    }
    uow.Confirma();
    return n;
}

// The payment is the reference: its account is copied to the entry, never the other way round. The
// fee, discount and interest children of slips carry payment -1 and so are not reached from here.
int TManutRecebimentos::BancoCtaPgtVnd(const Progresso& progresso)
{
    // Entries of a payment (cash aside) on another account than the payment's; a payment gone or
    // an account unknown on either side leaves the entry alone.
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    // The plain <> is what leaves nulls alone, since a comparison with null is not true. This
    // holds for both accounts and also for the payment type.
    const QList<QVariantList> l = linhas(db,
                                         QStringLiteral("SELECT C.CM_COD_CONTA, P.CM_COD_BCO FROM TAB_CONTAS C JOIN TAB_PGT_VND P "
                                                        "ON P.CM_COD_PGT = C.CM_COD_PGT WHERE C.CM_COD_PGT > 0 AND P.CM_TIP_PGT <> ? "
                                                        "AND C.CM_COD_BCO_CTA <> P.CM_COD_BCO ORDER BY C.CM_COD_CONTA"),
                                         {Codigo(TFormaPagamento::Dinheiro)});
    // Progress is reported once, at the start; the loop itself does not report.
    passoReceb(progresso, 0, int(l.size()));
    TLancamentosFinanceiros contas(m_p);
    int n = 0;
    for (const QVariantList& r : l)
        n += contas.Altera(r[0].toInt(), {{QStringLiteral("CM_COD_BCO_CTA"), r[1]}});
    uow.Confirma();
    return n;
}

// Removes finance entries whose staff voucher no longer has a row in TAB_CAD_VAL. Entries with a
// null, 0 or negative voucher code belong to no voucher and are not selected. The result adds up
// what each deletion returns.
int TManutRecebimentos::ValesApagados(const Progresso& progresso)
{
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    const QList<QVariantList> l = linhas(db, QStringLiteral("SELECT C.CM_COD_CONTA FROM TAB_CONTAS C WHERE C.CM_COD_VALE > 0 AND NOT EXISTS "
                                                            "(SELECT 1 FROM TAB_CAD_VAL V WHERE V.CM_COD_VAL = C.CM_COD_VALE) "
                                                            "ORDER BY C.CM_COD_CONTA"));
    const int total = int(l.size());
    passoReceb(progresso, 0, total);
    TLancamentosFinanceiros contas(m_p);
    int n = 0, feitos = 0;
    for (const QVariantList& r : l) {
        n += contas.Apaga(r[0].toInt());
        passoReceb(progresso, ++feitos, total);
    }
    uow.Confirma();
    return n;
}

// With sales of customers 5 and 8 on an invoice, a payment of 8 stays, and a payment of 3 goes to
// the customer of the sale with the highest item code. A payment with a null customer matches no
// comparison and stays as it is.
int TManutRecebimentos::PgtCliVndErrado(const Progresso& progresso)
{
    // A payment of an invoice whose sales are another customer's goes to the customer of its last
    // sale. A payment that already belongs to one of its invoice's sales' customers stays: an
    // invoice of several customers' sales would otherwise change hands on every run.
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    // The customer in r[1] is never null for a selected row: the EXISTS asks for a sale whose
    // customer differs from the payment's, which a null customer cannot satisfy. After the change
    // the NOT EXISTS fails, so the next run no longer selects the payment.
    const QList<QVariantList> l = linhas(
        db, QStringLiteral("SELECT P.CM_COD_PGT, (SELECT FIRST 1 V.CM_COD_CLI FROM TAB_ITENS_FATURA I JOIN TAB_VND_BAL V "
                           "ON V.CM_COD_VND = I.CM_COD_VND WHERE I.CM_COD_FATURA = P.CM_COD_FATURA AND V.CM_COD_CLI IS NOT NULL "
                           "ORDER BY I.CM_COD_ITEM_FATURA DESC) FROM TAB_PGT_VND P WHERE EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I "
                           "JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND WHERE I.CM_COD_FATURA = P.CM_COD_FATURA "
                           "AND V.CM_COD_CLI <> P.CM_COD_CLI) AND NOT EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I "
                           "JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND WHERE I.CM_COD_FATURA = P.CM_COD_FATURA "
                           "AND V.CM_COD_CLI = P.CM_COD_CLI) ORDER BY P.CM_COD_PGT"));
    const int total = int(l.size());
    passoReceb(progresso, 0, total);
    TPagamentosVenda pagamentos(m_p);
    int n = 0, feitos = 0;
    for (const QVariantList& r : l) {
        n += pagamentos.Altera(r[0].toInt(), {{QStringLiteral("CM_COD_CLI"), r[1]}});
        passoReceb(progresso, ++feitos, total);
    }
    uow.Confirma();
    return n;
}

// Runs one UPDATE for orders and one for sales, so the progress has two steps. The result is the
// sum of what the two commands return.
int TManutRecebimentos::RecalcSinal(const Progresso& progresso)
{
    // The deposit of an order or a sale: what was paid on the last deposit invoice that holds it
    // (0 when nothing was); documents of no deposit invoice keep theirs.
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    passoReceb(progresso, 0, 2);
    const QString sinal = Codigo(TTipoFatura::Sinal);
    // %1 stands for the key column, the same name in the item and document tables. If the latest
    // deposit invoice holds payments of 50.00 and 30.00, the value is 80.00; payments on earlier
    // deposit invoices do not count. The cast gives the sum two decimals for the comparison and
    // the assignment.
    const QString deposito =
        QStringLiteral("CAST((SELECT COALESCE(SUM(P.CM_VAL_PGT), 0) FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = "
                       "(SELECT FIRST 1 I.CM_COD_FATURA FROM TAB_ITENS_FATURA I JOIN TAB_FATURA F ON F.CM_COD_FATURA = I.CM_COD_FATURA "
                       "WHERE F.CM_TIPO_FATURA = ? AND I.%1 = D.%1 ORDER BY I.CM_COD_ITEM_FATURA DESC)) AS NUMERIC(18,2))");
    // Without this condition a document on no deposit invoice would get 0, because the COALESCE
    // above turns its missing sum into 0.
    const QString existe = QStringLiteral("EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I JOIN TAB_FATURA F ON F.CM_COD_FATURA = I.CM_COD_FATURA "
                                          "WHERE F.CM_TIPO_FATURA = ? AND I.%1 = D.%1)");
    int n = 0;
    // Table and key names are put into the SQL text because identifiers cannot be bound as
    // parameters.
    const struct {
        const char* sTabela;
        const char* sChave;
    } docs[] = {{"TAB_CAD_OS", "CM_COD_OS"}, {"TAB_VND_BAL", "CM_COD_VND"}};
    int feitos = 0;
    for (const auto& d : docs) {
        const QString chave = QString::fromLatin1(d.sChave);
        // The value expression appears twice and the EXISTS once, each with one placeholder, hence
        // the same type bound three times. The key is already filled into both pieces before they
        // are inserted here. IS DISTINCT FROM makes a null deposit differ from 0.00, so it is
        // written, and leaves rows with the right value untouched.
        n += ExecutaComando(db,
                            QStringLiteral("UPDATE %1 D SET D.CM_VAL_SINAL = %2 WHERE D.%3 > 0 AND %4 AND D.CM_VAL_SINAL IS DISTINCT FROM %2")
                                .arg(QString::fromLatin1(d.sTabela), deposito.arg(chave), chave, existe.arg(chave)),
                            {sinal, sinal, sinal});
        passoReceb(progresso, ++feitos, 2);
    }
    uow.Confirma();
    return n;
}

// Gathers one row per document and passes its invoice to VerificaQuitados. The result counts
// documents passed on, not rows changed, and an invoice first for several documents is passed on
// once for each.
int TManutRecebimentos::VerificaQuitadas(const Progresso& progresso)
{
    // Each order and sale of an invoice: its first invoice's paid state decides its status.
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    QList<QVariantList> l = linhas(db,
                                   QStringLiteral("SELECT (SELECT FIRST 1 I.CM_COD_FATURA FROM TAB_ITENS_FATURA I WHERE I.CM_COD_OS = O.CM_COD_OS "
                                                  "ORDER BY I.CM_COD_ITEM_FATURA) FROM TAB_CAD_OS O WHERE O.CM_TIP = ? ORDER BY O.CM_COD_OS"),
                                   {QStringLiteral("OS")});
    // Adds the sales behind the orders in the same list, so one loop and one progress total cover
    // both.
    l << linhas(db,
                QStringLiteral("SELECT (SELECT FIRST 1 I.CM_COD_FATURA FROM TAB_ITENS_FATURA I WHERE I.CM_COD_VND = V.CM_COD_VND "
                               "ORDER BY I.CM_COD_ITEM_FATURA) FROM TAB_VND_BAL V WHERE V.CM_TIPO = ? ORDER BY V.CM_COD_VND"),
                {QStringLiteral("VENDA")});
    const int total = int(l.size());
    passoReceb(progresso, 0, total);
    TFrmQuerys1& q1 = TFrmQuerys1::De(m_p);
    int n = 0, feitos = 0;
    for (const QVariantList& r : l) {
        // The subselect is null for a document that is on no invoice; it is skipped but still
        // moves the progress.
        if (!r[0].isNull()) {
            q1.VerificaQuitados(r[0].toInt());
            ++n;
        }
        passoReceb(progresso, ++feitos, total);
    }
    uow.Confirma();
    return n;
}

// With a total of 80.00, payments of 80.00 and change of 20.00, a cash payment of 80.00 becomes
// 100.00. On the next run the payments add up to 100.00, no longer equal the total, and the
// invoice is passed over.
int TManutRecebimentos::DesfazTrocoMigracao(const Progresso& progresso)
{
    // The older program took the change out of the cash payment. It goes back only into an
    // invoice whose payments hold its total alone (the change missing from them): one that holds
    // the change already, or anything else, is left as it is, so a second run adds nothing.
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    const QList<QVariantList> faturas =
        linhas(db, QStringLiteral("SELECT F.CM_COD_FATURA, F.CM_TOT_TAL, F.CM_TROCO_DIN, (SELECT SUM(P.CM_VAL_PGT) FROM TAB_PGT_VND P "
                                  "WHERE P.CM_COD_FATURA = F.CM_COD_FATURA) FROM TAB_FATURA F WHERE F.CM_TROCO_DIN > 0 "
                                  "ORDER BY F.CM_COD_FATURA"));
    const int total = int(faturas.size());
    passoReceb(progresso, 0, total);
    TPagamentosVenda pagamentos(m_p);
    int n = 0, feitos = 0;
    for (const QVariantList& f : faturas) {
        const int iFat = f[0].toInt();
        const qint64 tot = Dinheiro::Centavos(f[1]), troco = Dinheiro::Centavos(f[2]), pagos = Dinheiro::Centavos(f[3]);
        // The amount added comes from the first row of TAB_TROCO; the change on the invoice itself
        // only decides whether the invoice is considered.
        const QVariant valTroco = Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_VALOR FROM TAB_TROCO WHERE CM_COD_FATURA = ? "
                                                                   "ORDER BY CM_COD_TROCO"),
                                                {iFat});
        // Only a cash payment tied to an order or a sale can take the change; a null code is read
        // as -1 and does not qualify. The lowest payment code wins when there are several.
        const QList<QVariantList> din =
            linhas(db, QStringLiteral("SELECT FIRST 1 CM_COD_PGT, CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = ? "
                                      "AND (COALESCE(CM_COD_OS, -1) > 0 OR COALESCE(CM_COD_VND, -1) > 0) ORDER BY CM_COD_PGT"),
                   {iFat, Codigo(TFormaPagamento::Dinheiro)});
        // All the conditions must hold: a change row, a cash payment to put it in, payments equal
        // to the total, and change above 0. The equality is exact because the amounts are whole
        // cents.
        if (valTroco.isValid() && !din.isEmpty() && pagos == tot && troco > 0) {
            const qint64 novo = Dinheiro::Centavos(din[0][1]) + Dinheiro::Centavos(valTroco);
            n += pagamentos.Altera(din[0][0].toInt(), {{QStringLiteral("CM_VAL_PGT"), TCentavos::DeCentavos(novo).ParaColuna()}});
        }
        passoReceb(progresso, ++feitos, total);
    }
    uow.Confirma();
    return n;
}
