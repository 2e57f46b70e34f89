/*
 * Copies the older financial records into the current ledger: customer payments, staff vouchers,
 * staff and supplier payments, older payables and receivables, cash differences and the moves of
 * each cash day. PassosMigracaoFinanc hands the steps out in the order they run; each has a test
 * for pending work and an execution that reports through an error text instead of throwing its
 * failed transactions upwards. Progress is kept in TAB_MIGRA_DOC by step and key, written in the
 * same transaction as the document's entries, so a rerun takes up what has no mark. PorDocumento
 * walks keys one at a time and porFaixas walks ranges of keys set-wise, and both stop at the first
 * transaction that fails. The range versions of the account and cash day steps must give the same
 * entries as contaAntiga and diaCaixa, which handle one document.
 */
#include "maintenance/MigraFinanc.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoMovimentoCaixa.h"
#include "core/TipoTransferencia.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "maintenance/IndicesDesligados.h"
#include "money/LancamentosFinanceiros.h"
#include "money/MigraFaturaPagamentos.h"
#include "money/MigraFinancContas.h"
#include "money/MigraFinancLote.h"
#include "money/MigraFinancRecebimentos.h"
#include "money/PagamentosVenda.h"
#include "money/PagamentosFuncionario.h"
#include "money/Transferencias.h"
#include "posting/Querys1.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <algorithm>
#include <exception>
#include <optional>
#include <memory>

// ---------------------------------------------------------------------------------------------
// Document marks
// ---------------------------------------------------------------------------------------------

namespace MarcasMigracao {

// A mark counts whatever its situation, so a document left with a reason ('D') is as finished as a
// migrated one ('F') and is not tried again until its row is removed.
bool Feito(TDMPrincipal& p, const QString& sPasso, int iChave)
{
    return Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_MIGRA_DOC WHERE CM_PASSO = ? AND CM_CHAVE = ?"),
                         {sPasso, iChave})
               .toInt()
        > 0;
}

// An empty reason writes 'F' with a null reason; otherwise the row is 'D' with the first 200
// characters of the reason. It is a plain insert on the current connection, so it belongs inside
// the unit of work that posts the document: marked outside it, a rollback could leave a mark
// without entries, or entries that a rerun would post again.
void Marca(TDMPrincipal& p, const QString& sPasso, int iChave, const QString& sMotivo)
{
    Sql::Consulta(p.DBAUTO(),
                  QStringLiteral("INSERT INTO TAB_MIGRA_DOC (CM_PASSO, CM_CHAVE, CM_SITUACAO, CM_MOTIVO) VALUES (?, ?, ?, ?)"),
                  {sPasso, iChave, sMotivo.isEmpty() ? QStringLiteral("F") : QStringLiteral("D"),
                   sMotivo.isEmpty() ? QVariant() : QVariant(sMotivo.left(200))});
}

namespace {
// The added NOT EXISTS brings the statement's one parameter, the step's name. The callers bind
// nothing else, so the step's own query has to come without parameters.
QString semMarca(const QString& sqlChaves)
{
    // The step's query gives its keys as its first column, named CHAVE.
    return QStringLiteral("SELECT X.CHAVE FROM (") + sqlChaves
        + QStringLiteral(") X WHERE NOT EXISTS (SELECT 1 FROM TAB_MIGRA_DOC M WHERE M.CM_PASSO = ? AND M.CM_CHAVE = X.CHAVE)");
}
} // namespace

// The keys are read to the end before any work begins, because the walk then writes marks that
// this very query tests. They come in the order of the step's query; a walk by ranges has to sort
// them itself.
QList<int> Pendentes(TDMPrincipal& p, const QString& sPasso, const QString& sqlChaves)
{
    QList<int> chaves;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), semMarca(sqlChaves), {sPasso});
    while (q.next())
        chaves << q.value(0).toInt();
    return chaves;
}

// ROWS 1 lets the engine stop at the first unmarked key, which keeps the question cheap when a
// step still has a whole table ahead of it.
bool HaPendentes(TDMPrincipal& p, const QString& sPasso, const QString& sqlChaves)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), semMarca(sqlChaves) + QStringLiteral(" ROWS 1"), {sPasso});
    return q.next();
}

// Gives "key: reason" for the documents a step left, by key. It reads the marks and not a run's
// messages, so it also covers documents left by earlier runs and by runs that later failed.
QStringList Deixados(TDMPrincipal& p, const QString& sPasso)
{
    QStringList l;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                QStringLiteral("SELECT CM_CHAVE, CM_MOTIVO FROM TAB_MIGRA_DOC WHERE CM_PASSO = ? AND "
                                               "CM_SITUACAO = 'D' ORDER BY CM_CHAVE"),
                                {sPasso});
    while (q.next())
        l << q.value(0).toString() + QStringLiteral(": ") + q.value(1).toString();
    return l;
}

// Runs `trabalho` over the pending keys, at most iPorCommit of them to a transaction, each key
// marked right after its own work. On an exception the open transaction is lost whole, the ones
// before it stay committed, and the result is false with the text in `erro`. With 450 keys and 200
// to a commit the transactions hold 200, 200 and 50 documents.
bool PorDocumento(TDMPrincipal& p, const QString& sPasso, const QString& sqlChaves, const QString& sLegenda,
                  const TProgressoMigracao& progresso, const std::function<TResultadoDoc(int iChave)>& trabalho,
                  QString& erro, int iPorCommit)
{
    QList<int> chaves;
    // A step without a name writes no marks, so its query alone must tell what is still to be
    // done, for instance by testing a column the work fills in.
    if (sPasso.isEmpty()) {
        QSqlQuery q = Sql::Consulta(p.DBAUTO(), sqlChaves);
        while (q.next())
            chaves << q.value(0).toInt();
    } else {
        chaves = Pendentes(p, sPasso, sqlChaves);
    }
    const int total = static_cast<int>(chaves.size());
    if (progresso.defineMaximo)
        progresso.defineMaximo(total);
    // The position is put back to zero here, since the same progress may still show the end of the
    // step before.
    if (progresso.avanca)
        progresso.avanca(0);
    int feitos = 0;
    QStringList deixados;
    while (feitos < total) {
        // The inner max makes a commit size of zero or less count as one; with zero, `fim` would
        // equal `feitos` and the loop would never advance.
        const int fim = std::min(total, feitos + std::max(1, iPorCommit));
        // The messages of one transaction are held apart and joined to the others after its
        // commit, so a document whose work was rolled back is not reported as migrated or left.
        QStringList deixadosAqui;
        try {
            TUnitOfWork u(p.DBAUTO());
            for (int i = feitos; i < fim; ++i) {
                // The legend is expected to end in an open parenthesis, which is closed here:
                // "Migrando Vales (" becomes "Migrando Vales (200/450)". The count starts anew
                // with each commit, so small commits are announced once each and long ones every
                // 500 documents.
                if (progresso.informa && (i - feitos) % 500 == 0)
                    progresso.informa(sLegenda + QString::number(i) + QLatin1Char('/') + QString::number(total)
                                      + QLatin1Char(')'));
                // A warning and a reason are different outcomes: a warning goes with a document
                // that was migrated and takes an 'F' mark, while a reason means it was left as it
                // was and makes the mark 'D'.
                const TResultadoDoc r = trabalho(chaves.at(i));
                if (!sPasso.isEmpty())
                    Marca(p, sPasso, chaves.at(i), r.sMotivo);
                if (!r.sAviso.isEmpty())
                    deixadosAqui << QStringLiteral("documento ") + QString::number(chaves.at(i))
                            + QStringLiteral(" migrado com aviso: ") + r.sAviso;
                if (!r.sMotivo.isEmpty())
                    deixadosAqui << QStringLiteral("documento deixado como estava - ") + QString::number(chaves.at(i))
                            + QStringLiteral(": ") + r.sMotivo;
                // The bar and its legend move within a long commit too.
                if (progresso.avanca && (i + 1 - feitos) % 500 == 0 && i + 1 < fim)
                    progresso.avanca(i + 1);
            }
            // Without this call the unit of work ends unconfirmed, which is how an exception from
            // the work or from the mark undoes both together.
            u.Confirma();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return false;
        }
        feitos = fim;
        deixados << deixadosAqui;
        if (progresso.avanca)
            progresso.avanca(feitos);
    }
    // The messages are told only after the whole walk has ended well. When it fails earlier, the
    // reasons of the documents left in committed transactions can still be read through Deixados.
    if (progresso.informa) {
        // The legend is cut at its parenthesis to serve as a prefix: "Migrando Vales (" gives
        // "Migrando Vales documento deixado como estava - 12: ..." for key 12.
        for (const QString& d : std::as_const(deixados))
            progresso.informa(sLegenda.section(QLatin1Char('('), 0, 0).trimmed() + QLatin1Char(' ') + d);
    }
    return true;
}

} // namespace MarcasMigracao

// ---------------------------------------------------------------------------------------------
// Finance migration
// ---------------------------------------------------------------------------------------------

namespace MigraFinanc {

// These names are stored in TAB_MIGRA_DOC, so they are data as much as code: a changed name would
// make every document of that step pending again and post it a second time. The marks inserted by
// a SELECT cast the name to VARCHAR(30), so a longer one does not fit.
const QString kPassoPreparo = QStringLiteral("FIN_PREPARO");
const QString kPassoRecebimentos = QStringLiteral("FIN_RECEBIMENTOS");
const QString kPassoVales = QStringLiteral("FIN_VALES");
const QString kPassoPgtFun = QStringLiteral("FIN_PGT_FUN");
const QString kPassoPgtFornec = QStringLiteral("FIN_PGT_FORNEC");
const QString kPassoCategorias = QStringLiteral("FIN_CATEGORIAS");
const QString kPassoContas = QStringLiteral("FIN_CONTAS");
const QString kPassoAjustesCaixa = QStringLiteral("FIN_AJUSTES_CAIXA");
const QString kPassoCaixa = QStringLiteral("FIN_CAIXA");
// Not a step but a mark under key 0, which tells that the adjustment of the kinds is concluded.
// Once it exists, the categories step has nothing more to do.
const QString kMarcaAjusteTipos = QStringLiteral("FIN_AJUSTE_TIPOS");

namespace {

// Names of the finance hierarchy and of an entry's origin kind that read like stored codes.
const QString kCategCaixa = QStringLiteral("CAIXA");
const QString kOrigemCaixa = QStringLiteral("CAIXA");
const QString kDescrPagamento = QStringLiteral("PAGAMENTO");

// The documents of the long steps (receipts, older accounts, cash days) to a commit: each commit
// writes every page it changed through to the disk, and the ledger's indexes by date and account
// take each document on a page of their own, so a large commit writes each such page once for
// many documents (a crash redoes at most this many, none twice).
constexpr int kDocumentosPorCommit = 20000;

// COALESCE makes a row with a null internal flag count as an ordinary account. The text is used on
// its own to read the groups and as a subquery to count them, so it must remain a complete SELECT
// without parameters.
const QString kGrupos = QStringLiteral(
    "SELECT DISTINCT CM_DES_CRI, CM_REF_REN, CM_TIP_CTA FROM TAB_CAD_CTA WHERE COALESCE(CM_MOV_INT, 'N') <> 'S'");

// A null or invalid date gives an empty text, so a history built with it ends at "Data:" instead
// of showing a false date.
QString dataCurta(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// One row of the current ledger, with the values every migrated row has.
void insereConta(TDMPrincipal& p, QVariantMap v)
{
    // The map is taken by value, so these inserts change a copy. They replace what the caller may
    // have put under the same names: entries written through here name no recurrence, instalment
    // plan or customer payment, -1 being the value for none.
    v.insert(QStringLiteral("CM_COD_RECORRENCIA"), -1);
    v.insert(QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO"));
    v.insert(QStringLiteral("CM_COD_PARCELAMENTO"), -1);
    v.insert(QStringLiteral("CM_COD_BCO_ORIG_DEST"), -1);
    v.insert(QStringLiteral("CM_COD_PGT"), -1);
    TLancamentosFinanceiros(p).Insere(TLinhaDinheiro(v));
}

// The codes of one branch of the finance tree: the kind, a category within that kind and a
// description within that category. They belong together, so an entry must take all three from the
// same lookup.
struct THierarquia {
    int iTipo = 0;
    int iCateg = 0;
    int iDescr = 0;
};

// The order matters, since the category is sought under the kind and the description under the
// category just found. The lookups find a name or create it, so calling this can write to the
// database.
THierarquia hierarquia(TDMPrincipal& p, const QString& sCateg, const QString& sDescr, int iTipo)
{
    TFrmQuerys1& q1 = TFrmQuerys1::De(p);
    THierarquia h;
    h.iTipo = iTipo;
    h.iCateg = q1.DevolveCodCateg(sCateg, iTipo);
    h.iDescr = q1.DevolveCodDescr(sDescr, iTipo, h.iCateg);
    return h;
}

// A paid entry of one instalment, dated `data` throughout, of no customer, supplier, staff
// member or origin: what vouchers, staff payments, passed-on cheques and cash differences share.
QVariantMap pago(const THierarquia& h, const QVariant& data, TCentavos valor, const QVariant& iBco, int iMeio)
{
    // The due and the paid value are the same amount, hence no interest and no discount. The -1
    // codes are defaults that callers replace by inserting under the same name: a voucher, for
    // instance, puts its staff member over CM_COD_FUN.
    return {{QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
            {QStringLiteral("CM_COD_CATEG_CTA"), h.iCateg},
            {QStringLiteral("CM_COD_DESCR_CTA"), h.iDescr},
            {QStringLiteral("CM_COD_TIP_CTA"), h.iTipo},
            {QStringLiteral("CM_DAT_CAD"), data},
            {QStringLiteral("CM_DAT_VENC"), data},
            {QStringLiteral("CM_DAT_LANC"), data},
            {QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago)},
            {QStringLiteral("CM_VALOR"), valor.ParaColuna()},
            {QStringLiteral("CM_VALOR_LAN"), valor.ParaColuna()},
            {QStringLiteral("CM_JUROS"), 0},
            {QStringLiteral("CM_DESCONTOS"), 0},
            {QStringLiteral("CM_COD_BCO_CTA"), iBco},
            {QStringLiteral("CM_NUM_DOC"), QString()},
            {QStringLiteral("CM_COD_MEIO_PGT"), iMeio},
            {QStringLiteral("CM_COD_ORIG_DEST"), -1},
            {QStringLiteral("CM_COD_CLI"), -1},
            {QStringLiteral("CM_COD_FOR"), -1},
            {QStringLiteral("CM_COD_FUN"), -1},
            {QStringLiteral("CM_COD_VALE"), -1}};
}

// A key that is not found gives an empty record, so isEmpty() is the test for a missing row. The
// record is a copy and stays valid after the query is gone, which lets callers write through the
// same connection while they use it.
QSqlRecord linha(TDMPrincipal& p, const QString& sql, int iChave)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, {iChave});
    return q.next() ? q.record() : QSqlRecord();
}

// Amounts are turned into whole cents as soon as they are read, so the comparisons and
// subtractions that follow are exact.
TCentavos cent(const QSqlRecord& r, const char* campo)
{
    return TCentavos::DeColuna(r.value(QLatin1String(campo)));
}

// Runs a step over its documents with the fixed lookups done first (they are made even when the
// step has no rows, so the categories exist afterwards).
TPassoMigracao passo(const QString& nome, const QString& sqlChaves, const QString& legenda,
                     std::function<std::function<MarcasMigracao::TResultadoDoc(int)>(TDMPrincipal&)> prepara,
                     int iPorCommit = 200)
{
    // The lambdas copy the name, query, legend and preparation, because the step is run long after
    // this function has returned and its arguments are gone.
    TPassoMigracao ps;
    ps.sNome = nome;
    ps.precisa = [nome, sqlChaves](TDMPrincipal& p) { return MarcasMigracao::HaPendentes(p, nome, sqlChaves); };
    ps.executa = [nome, sqlChaves, legenda, prepara, iPorCommit](TDMPrincipal& p, const TProgressoMigracao& pr, QString& erro) {
        std::function<MarcasMigracao::TResultadoDoc(int)> trabalho;
        // The preparation may create categories and so may fail; it runs before PorDocumento opens
        // its first transaction and needs its own catch to turn a failure into the step's error
        // text.
        try {
            trabalho = prepara(p);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return false;
        }
        return MarcasMigracao::PorDocumento(p, nome, sqlChaves, legenda, pr, trabalho, erro, iPorCommit);
    };
    return ps;
}

// ---- step 3: staff vouchers ----
std::function<MarcasMigracao::TResultadoDoc(int)> vales(TDMPrincipal& p)
{
    // One lookup serves all vouchers, and the returned function carries the codes by value. It
    // holds `p` by reference, so it must not outlive the principal.
    const THierarquia h = hierarquia(p, QStringLiteral("SALARIO"), QStringLiteral("VALE"), 4);
    return [&p, h](int iChave) {
        const QSqlRecord r = linha(p, QStringLiteral("SELECT * FROM TAB_CAD_VAL WHERE CM_COD_VAL = ?"), iChave);
        // The voucher's own date, paid value and bank account go to the entry. The account is
        // passed as read, without the fallback to account 1 that the cash rows use.
        QVariantMap v = pago(h, r.value(QStringLiteral("CM_DAT_VAL")), cent(r, "CM_VAL_PGT"), r.value(QStringLiteral("CM_COD_BCO")), 10);
        v.insert(QStringLiteral("CM_HISTORICO"), HistoricoVale(r.value(QStringLiteral("CM_ESP_CIE")).toString(),
                                                                r.value(QStringLiteral("CM_PAG_POR")).toString()));
        v.insert(QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("FUNCIONARIO"));
        v.insert(QStringLiteral("CM_COD_FUN"), r.value(QStringLiteral("CM_COD_FUN")));
        // The voucher's key is kept on the entry, which replaces the -1 that pago() put there and
        // lets the entry be traced to its source row.
        v.insert(QStringLiteral("CM_COD_VALE"), iChave);
        insereConta(p, v);
        return MarcasMigracao::TResultadoDoc::Movido();
    };
}

// ---- step 4: staff payments ----
std::function<MarcasMigracao::TResultadoDoc(int)> pagamentosFun(TDMPrincipal& p)
{
    // The category SALARIO is the one the vouchers use; only the description differs, so both
    // kinds of staff entry meet under the same branch.
    const THierarquia h = hierarquia(p, QStringLiteral("SALARIO"), kDescrPagamento, 4);
    return [&p, h](int iChave) {
        const QSqlRecord r = linha(p, QStringLiteral("SELECT * FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"), iChave);
        QVariantMap v = pago(h, r.value(QStringLiteral("CM_DAT_PGT")), cent(r, "CM_VAL_PGO"), r.value(QStringLiteral("CM_COD_BCO")), 10);
        v.insert(QStringLiteral("CM_HISTORICO"), QString());
        v.insert(QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("FUNCIONARIO"));
        v.insert(QStringLiteral("CM_COD_FUN"), r.value(QStringLiteral("CM_COD_FUN")));
        v.insert(QStringLiteral("CM_COD_PGT_FUN"), iChave);
        insereConta(p, v);
        // Runs in the transaction that inserts the ledger entry and marks the payment, so the
        // staff payment is not changed without its entry, nor the entry kept when this call fails.
        TPagamentosFuncionario(p).PassaASalario(iChave);
        return MarcasMigracao::TResultadoDoc::Movido();
    };
}

// ---- step 7: the older payables and receivables ----

// The bank account of the older cash row of that kind, value and date; 1 without one.
int contaCaixaAntiga(TDMPrincipal& p, const QString& sRefRen, TCentavos valor, const QDate& data)
{
    // The first is sorted out of the day's few cash rows ("+ 0"): ordered by the key itself the
    // engine would walk the whole older ledger's key index for every supply and bleed.
    const int c = Sql::Primeiro(p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_CTA WHERE CM_DES_CRI = ? AND "
                                               "CM_REF_REN = ? AND CM_VAL_LAN = ? AND CM_DAT_LAN = ? ORDER BY CM_COD_CTA + 0"),
                                {kCategCaixa, sRefRen, valor.ParaColuna(), data})
                      .toInt();
    // No row, a null account and an account of zero all read as 0 and give account 1. Only the
    // first row by key is looked at: if it names no account, a later row of the same value and
    // date is not tried.
    return c > 0 ? c : 1;
}

// An older account row's category, description and kind: a receivable's are income; a payable
// takes the kind the adjustment window gave its pair, else it is a variable expense.
THierarquia hierarquiaConta(TDMPrincipal& p, const QString& sDesCri, const QString& sRefRen, bool bRC)
{
    // The names are shortened and put in capitals just as the categories step does, which is what
    // makes an account find the category created for its group.
    const QString sCateg = NomeCategoria(sDesCri);
    const QString sDescr = NomeDescricao(sRefRen);
    if (bRC)
        return hierarquia(p, sCateg, sDescr, 1);
    // Blank names are searched for under "NAO INFORMADA", so a payable without a category still
    // follows a kind that was given to that pair. When nothing is found, the fallback passes on
    // the names as they came.
    const QString sC = sCateg.trimmed().isEmpty() ? QStringLiteral("NAO INFORMADA") : sCateg;
    const QString sD = sDescr.trimmed().isEmpty() ? QStringLiteral("NAO INFORMADA") : sDescr;
    QSqlQuery q = Sql::Consulta(
        p.DBAUTO(),
        QStringLiteral("SELECT FIRST 1 C.CM_COD_TIP_CTA, C.CM_COD_CATEG_CTA, D.CM_COD_DESCR_CTA FROM TAB_CAD_DESCR_CTA D "
                       "JOIN TAB_CATEG_CTA C ON C.CM_COD_CATEG_CTA = D.CM_COD_CATEG_CTA "
                       "WHERE D.CM_DESCR = ? AND C.CM_CATEG_CTA = ? AND C.CM_COD_TIP_CTA > 1 "
                       "ORDER BY D.CM_COD_DESCR_CTA"),
        {sD, sC});
    // Kinds above 1 keep an income pair of the same name out. If the pair was moved to kind 2, the
    // account takes kind 2 and the codes of that row; if no pair exists, it is found or created
    // under kind 3. Of several matches the lowest description code wins, so reruns choose alike.
    if (q.next())
        return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    return hierarquia(p, sCateg, sDescr, 3);
}

// The names are shared by the posting of one cheque and the set-wise posting of a range; both must
// use the same pair, or cheques would end up in two categories.
const QString kCategCheques = QStringLiteral("CHEQUES");
const QString kDescrCheques = QStringLiteral("ENVIADOS PARA FORNECEDOR");

// Sorts an older row into one of three cases: an internal move without a cheque posts nothing, a
// row with a cheque posts that cheque, and any other row is posted as an account. It neither marks
// the row nor opens a transaction; both are the caller's part. TMigraFinancContas posts whole
// ranges by the same rules, so a change here has to be made there too.
MarcasMigracao::TResultadoDoc contaAntiga(TDMPrincipal& p, int iChave)
{
    TFrmQuerys1& q1 = TFrmQuerys1::De(p);
    const QSqlRecord r = linha(p, QStringLiteral("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_CTA = ?"), iChave);
    const auto c = [&r](const char* n) { return r.value(QLatin1String(n)); };
    const int iChq = c("CM_COD_CHQ").toInt();
    const bool bInterno = c("CM_MOV_INT").toString().trimmed() == QLatin1String("S");
    const int iFor = c("CM_COD_FOR").toInt();
    const QString sForNec = c("CM_FOR_NEC").toString();

    // The cheque is part of the test because an internal row that carries one must still go
    // through the cheque case below. Rows with nothing to post are reported as moved, so they get
    // a mark and do not stay pending for ever.
    if (iChq < 1 && bInterno)
        return MarcasMigracao::TResultadoDoc::Movido(); // an internal move: nothing to post

    // CM_COD_CHQ holds the key of a customer payment in TAB_PGT_VND. That key is what is looked
    // for among the supplier payments, since posting the cheque again here would count the same
    // expense twice.
    if (iChq >= 1) {
        // A cheque passed on to a supplier: the supplier payments already posted those that were
        // a part of one.
        if (Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_PGT = ?"), {iChq})
                .toInt()
            > 0)
            return MarcasMigracao::TResultadoDoc::Movido();
        const QSqlRecord chq = linha(
            p, QStringLiteral("SELECT CM_BOM_PAR, CM_VAL_PGT, CM_NUM_CHQ FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), iChq);
        // Date, value and number are taken from the cheque and not from the account row, so
        // without the payment there is nothing to build an entry from; the row is left with the
        // reason.
        if (chq.isEmpty())
            return MarcasMigracao::TResultadoDoc::Deixado(QStringLiteral("cheque %1 não encontrado").arg(iChq));
        const THierarquia h = hierarquia(p, kCategCheques, kDescrCheques, 3);
        // The day the cheque falls due serves as registration, due and payment date, and the entry
        // goes to bank account 1.
        QVariantMap v = pago(h, chq.value(QStringLiteral("CM_BOM_PAR")), TCentavos::DeColuna(chq.value(QStringLiteral("CM_VAL_PGT"))), 1, 2);
        v.insert(QStringLiteral("CM_HISTORICO"), QStringLiteral("Envio de cheques"));
        v.insert(QStringLiteral("CM_NUM_DOC"), chq.value(QStringLiteral("CM_NUM_CHQ")).toString());
        v.insert(QStringLiteral("CM_COD_CHQ"), iChq);
        // Takes the default -1 out of the row, so that a cheque without a supplier is inserted
        // without this column at all. The supplier branch puts it back with the real code.
        v.remove(QStringLiteral("CM_COD_FOR"));
        if (iFor < 1) {
            v.insert(QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("OUTRO"));
            v.insert(QStringLiteral("CM_COD_ORIG_DEST"), q1.DevolveCodOriDest(TMigraFinancContas::NomeOrigem(sForNec), 3));
        } else {
            v.insert(QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("FORNECEDOR"));
            v.insert(QStringLiteral("CM_COD_FOR"), iFor);
        }
        insereConta(p, v);
        return MarcasMigracao::TResultadoDoc::Movido();
    }

    // An account row.
    const bool bRC = c("CM_TIP_CTA").toString().trimmed() == QLatin1String("RC");
    // The kind found here also decides under which kind the origin is looked up further down, so
    // it has to come first.
    const THierarquia h = hierarquiaConta(p, c("CM_DES_CRI").toString(), c("CM_REF_REN").toString(), bRC);
    const bool bQuitado = c("CM_STA_TUS").toString().trimmed() == QLatin1String("QUITADO");
    // For a receivable the due value is read from the same column as the paid one, so interest and
    // discount both come out as zero. A payable compares CM_VAL_REAL, what was due, with
    // CM_VAL_LAN, what was paid.
    const TCentavos valor = bRC ? cent(r, "CM_VAL_LAN") : cent(r, "CM_VAL_REAL");
    const TCentavos valorLan = cent(r, "CM_VAL_LAN");
    const QString sNumNF = c("CM_NUM_NF").toString();
    // The registration date takes the due date too. What belongs to a settlement (payment date,
    // paid value, interest, discount) is left out of the map here, so an open account is inserted
    // without those columns.
    QVariantMap v{{QStringLiteral("CM_PARCELA"), c("CM_PAR_CEL").toString()},
                  {QStringLiteral("CM_HISTORICO"), c("CM_OBS").toString()},
                  {QStringLiteral("CM_COD_CATEG_CTA"), h.iCateg},
                  {QStringLiteral("CM_COD_DESCR_CTA"), h.iDescr},
                  {QStringLiteral("CM_DAT_CAD"), c("CM_DAT_VEN")},
                  {QStringLiteral("CM_DAT_VENC"), c("CM_DAT_VEN")},
                  {QStringLiteral("CM_DAT_LMB"), c("CM_DAT_LMB")},
                  {QStringLiteral("CM_STA_TUS"), Codigo(bQuitado ? TStatusConta::Pago : TStatusConta::EmAberto)},
                  {QStringLiteral("CM_VALOR"), valor.ParaColuna()},
                  {QStringLiteral("CM_COD_BCO_CTA"), c("CM_COD_BCO")},
                  {QStringLiteral("CM_COD_TIP_CTA"), h.iTipo},
                  {QStringLiteral("CM_NUM_DOC"), sNumNF.trimmed().isEmpty() ? QString() : sNumNF},
                  {QStringLiteral("CM_COD_MEIO_PGT"), 10},
                  {QStringLiteral("CM_COD_CLI"), -1},
                  {QStringLiteral("CM_COD_FUN"), -1},
                  {QStringLiteral("CM_COD_VALE"), -1}};
    // A zero or null invoice key is not written; the column is then simply absent from the insert.
    if (c("CM_COD_NF").toInt() > 0)
        v.insert(QStringLiteral("CM_COD_NF"), c("CM_COD_NF").toInt());
    if (bQuitado) {
        // Interest or discount: what was paid against what was due, in cents.
        v.insert(QStringLiteral("CM_DAT_LANC"), c("CM_DAT_LAN"));
        v.insert(QStringLiteral("CM_VALOR_LAN"), valorLan.ParaColuna());
        // At most one of the two is above zero. A payable of 100.00 paid with 105.00 has 5.00 of
        // interest and no discount; paid with 90.00 it has a discount of 10.00 and no interest;
        // paid exactly, both are zero.
        v.insert(QStringLiteral("CM_JUROS"), (valor < valorLan ? valorLan - valor : TCentavos()).ParaColuna());
        v.insert(QStringLiteral("CM_DESCONTOS"), (valor > valorLan ? valor - valorLan : TCentavos()).ParaColuna());
    }
    // A receivable takes its origin from the name in CM_FOR_NEC, even when the row carries a
    // supplier code, and is written with supplier -1. A payable is tied to its supplier when it
    // has one and otherwise goes to the common origin "NAO DEFINIDO".
    if (bRC) {
        v.insert(QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("OUTRO"));
        v.insert(QStringLiteral("CM_COD_FOR"), -1);
        // The origin is looked up under the entry's own kind, so one name can have separate
        // origins for income and for expenses.
        v.insert(QStringLiteral("CM_COD_ORIG_DEST"), q1.DevolveCodOriDest(TMigraFinancContas::NomeOrigem(sForNec), h.iTipo));
    } else if (iFor < 1) {
        v.insert(QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("OUTRO"));
        v.insert(QStringLiteral("CM_COD_FOR"), -1);
        v.insert(QStringLiteral("CM_COD_ORIG_DEST"), q1.DevolveCodOriDest(QStringLiteral("NAO DEFINIDO"), h.iTipo));
    } else {
        v.insert(QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("FORNECEDOR"));
        v.insert(QStringLiteral("CM_COD_FOR"), iFor);
    }
    insereConta(p, v);
    return MarcasMigracao::TResultadoDoc::Movido();
}

// ---- step 8: cash differences ----
std::function<MarcasMigracao::TResultadoDoc(int)> ajustesCaixa(TDMPrincipal& p)
{
    // Cash differences are posted as losses under kind 3, paid from bank account 1 on the day of
    // the difference.
    const THierarquia h = hierarquia(p, kCategCaixa, QStringLiteral("PERDAS DO CAIXA"), 3);
    return [&p, h](int iChave) {
        const QSqlRecord r = linha(p, QStringLiteral("SELECT * FROM TAB_CTR_PGT_DIF WHERE CM_COD_CTR_PGT_DIF = ?"), iChave);
        // The difference knows only its cash day, so the register is reached through it. The inner
        // join gives an empty record both when the day is gone and when its register is, and
        // either way the difference is left with the day's number in the reason.
        const QSqlRecord cx = linha(p,
                                    QStringLiteral("SELECT FIRST 1 C.CM_COD_CXA, C.CM_DES_CXA FROM TAB_DIA_CXA D JOIN TAB_CAD_CXA C "
                                                   "ON C.CM_COD_CXA = D.CM_COD_CXA WHERE D.CM_COD_DIA_CXA = ?"),
                                    r.value(QStringLiteral("CM_COD_DIA_CAIXA")).toInt());
        if (cx.isEmpty())
            return MarcasMigracao::TResultadoDoc::Deixado(QStringLiteral("dia de caixa %1 não encontrado")
                                                              .arg(r.value(QStringLiteral("CM_COD_DIA_CAIXA")).toInt()));
        const QVariant data = r.value(QStringLiteral("CM_DAT_PGT"));
        QVariantMap v = pago(h, data, cent(r, "CM_VAL_PGT"), 1, 1);
        v.insert(QStringLiteral("CM_HISTORICO"), QStringLiteral("Caixa:") + cx.value(1).toString() + QStringLiteral(" Data:") + dataCurta(data));
        v.insert(QStringLiteral("CM_TIP_ORIG_DEST"), kOrigemCaixa);
        // The voucher column is left out of the insert altogether instead of being written as -1.
        // The register's code below is what ties the entry to its cash register.
        v.remove(QStringLiteral("CM_COD_VALE"));
        v.insert(QStringLiteral("CM_COD_CXA"), cx.value(0));
        insereConta(p, v);
        return MarcasMigracao::TResultadoDoc::Movido();
    };
}

// ---- step 9: supplies, bleeds and change of one cash day ----
MarcasMigracao::TResultadoDoc diaCaixa(TDMPrincipal& p, int iDia)
{
    // Replays one cash day in the order its moves happened, with a running balance that limits how
    // much each bleed can take out. Supplies and bleeds become transfers, change goes to the
    // payment or to TAB_TROCO_DIN, and the closing float and a cash surplus follow once the moves
    // are done. diasCaixa repeats these rules for a range of days, so the two must be changed
    // together.
    TFrmQuerys1& q1 = TFrmQuerys1::De(p);
    QSqlDatabase db = p.DBAUTO();
    const QSqlRecord dia = linha(p, QStringLiteral("SELECT * FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?"), iDia);
    const int iCxa = dia.value(QStringLiteral("CM_COD_CXA")).toInt();
    const QSqlRecord cx = linha(p, QStringLiteral("SELECT FIRST 1 CM_DES_CXA, CM_AUTOMATICO FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), iCxa);
    // Without the register neither the description nor the automatic flag is known, so the day is
    // left as it was before anything has been written for it.
    if (cx.isEmpty())
        return MarcasMigracao::TResultadoDoc::Deixado(QStringLiteral("caixa %1 não encontrado").arg(iCxa));
    const QString sDesCxa = cx.value(0).toString();
    const bool bAutomatico = cx.value(1).toString().trimmed() == QLatin1String("S");
    const QDateTime dataFecha = dia.value(QStringLiteral("CM_DATA_FECHA")).toDateTime();
    const QString sDataFecha = dataCurta(dataFecha.date());

    // The balance starts with the cash the day opened with. Change does not touch it: only
    // supplies and bleeds do.
    TCentavos saldo = cent(dia, "CM_DIN_ABRE");
    struct TMov {
        int iCxa, iDia, iFatura;
        QString sTipo, sObs;
        TCentavos valor;
        QDateTime data;
    };
    // The moves are read to the end first because the loops below write through the same
    // connection and walk them twice. The order by time and then key matters, since a bleed placed
    // before its supply would find less cash to take.
    QList<TMov> movs;
    {
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_COD_CXA, CM_COD_DIA_CXA, CM_COD_FATURA, CM_TIPO, CM_OBS, CM_VALOR, "
                                                   "CM_DATA FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = ? "
                                                   "ORDER BY CM_DATA, CM_COD_MOV_CXA"),
                                    {iDia});
        while (q.next())
            movs << TMov{q.value(0).toInt(),        q.value(1).toInt(),
                         q.value(2).toInt(),        q.value(3).toString().trimmed(),
                         q.value(4).toString().trimmed(), TCentavos::DeColuna(q.value(5)),
                         q.value(6).toDateTime()};
    }
    for (const TMov& m : std::as_const(movs)) {
        const QString sData = dataCurta(m.data.date());
        if (m.sTipo == Codigo(TTipoMovimentoCaixa::Suprimento)) {
            if (bAutomatico)
                continue; // the automatic register's supplies were never real cash
            // Only a supply that counts reaches the balance; for an automatic register the skip
            // above also keeps the amount from covering later bleeds.
            saldo += m.valor;
            const int iBco = contaCaixaAntiga(p, QStringLiteral("SUPRIMENTO DE CAIXA"), m.valor, m.data.date());
            q1.LancaTransferenciaCaixaMigracao(iBco, m.iCxa, m.iDia, -1, m.valor, true, false, Codigo(TTipoTransferencia::Suprimento),
                                               QStringLiteral("Suprimento de caixa:") + sDesCxa + QStringLiteral(" Data:") + sData,
                                               m.data);
        } else if (m.sTipo == Codigo(TTipoMovimentoCaixa::SangriaDinheiro)) {
            if (!saldo.Positivo())
                continue;
            // A bleed takes no more than the cash there is. With a balance of 50.00 and a bleed of
            // 80.00, 50.00 is transferred, the balance falls to zero and the next bleed is skipped
            // unless a supply comes between them.
            const TCentavos tirado = saldo >= m.valor ? m.valor : saldo;
            saldo -= tirado;
            if (tirado.Positivo()) {
                // The older row is looked up with the full value of the move, not the limited
                // amount, because the older ledger recorded the bleed as it was entered.
                const int iBco = contaCaixaAntiga(p, QStringLiteral("SANGRIA DE CAIXA (DINHEIRO)"), m.valor, m.data.date());
                q1.LancaTransferenciaCaixaMigracao(iBco, m.iCxa, m.iDia, -1, tirado, false, false, Codigo(TTipoTransferencia::Sangria),
                                                   QStringLiteral("Sangria de caixa:") + sDesCxa + QStringLiteral(" Data:") + sData,
                                                   m.data);
            }
        } else if (m.sTipo == Codigo(TTipoMovimentoCaixa::Troco)) {
            // The invoice's first payments are sorted out of its few ("+ 0"), not found by a walk of
            // every payment's key.
            TCentavos troco = TCentavos::DeColuna(
                Sql::Primeiro(db, QStringLiteral("SELECT SUM(CM_VALOR) FROM TAB_TROCO WHERE CM_COD_FATURA = ?"), {m.iFatura}));
            // The amount is the sum of all change rows of the invoice, not the value of this move;
            // an invoice without change rows gives zero here and is passed over.
            if (!troco.Positivo())
                continue;
            QSqlQuery q = Sql::Consulta(db,
                                        QStringLiteral("SELECT FIRST 1 CM_COD_PGT, CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                                                       "AND CM_TIP_PGT = ? ORDER BY CM_COD_PGT + 0"),
                                        {m.iFatura, Codigo(TFormaPagamento::Dinheiro)});
            // Change smaller than the invoice's first cash payment is taken off that payment:
            // 100.00 in cash with 20.00 of change sets CM_TROCO to 20.00. The comparison is
            // strict, so change equal to or above the payment, or an invoice paid without cash,
            // goes to TAB_TROCO_DIN below.
            if (q.next() && troco < TCentavos::DeColuna(q.value(1))) {
                const int iPgt = q.value(0).toInt();
                // Ends the read of the payment before that same row is changed.
                q.finish();
                TPagamentosVenda(p).Altera(iPgt, TLinhaDinheiro().Valor(QStringLiteral("CM_TROCO"), troco));
                q1.LancaRecebimentoMigracao(iPgt); // its entry shows the payment net of the change
                // Marks the change as dealt with, so the block below does not record it a second
                // time.
                troco = TCentavos();
            }
            if (troco.Positivo()) {
                // A row already there for the invoice is moved to this register, day and value
                // instead of being joined by another, which keeps the change from counting twice
                // when the invoice appears on more than one day.
                const QVariant existente =
                    Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_COD_TROCO_DIN FROM TAB_TROCO_DIN WHERE CM_COD_FATURA = ? "
                                                     "ORDER BY CM_COD_TROCO_DIN + 0"),
                                  {m.iFatura});
                const QVariantMap v{{QStringLiteral("CM_COD_FATURA"), m.iFatura}, {QStringLiteral("CM_COD_CXA"), m.iCxa},
                                    {QStringLiteral("CM_COD_DIA_CXA"), m.iDia},  {QStringLiteral("CM_DATA"), m.data},
                                    {QStringLiteral("CM_VAL_TROCO"), troco.ParaColuna()}};
                if (existente.isValid()) {
                    Sql::Consulta(db,
                                  QStringLiteral("UPDATE TAB_TROCO_DIN SET CM_COD_FATURA = ?, CM_COD_CXA = ?, CM_COD_DIA_CXA = ?, "
                                                 "CM_DATA = ?, CM_VAL_TROCO = ? WHERE CM_COD_TROCO_DIN = ?"),
                                  {m.iFatura, m.iCxa, m.iDia, m.data, troco.ParaColuna(), existente});
                } else {
                    QString erro;
                    // A failed insert comes back as a number below 1 with a text and does not
                    // throw by itself. Raising it here makes the caller's transaction undo the
                    // whole day.
                    if (p.InsereLinhaIncrementa(QStringLiteral("TAB_TROCO_DIN"), QStringLiteral("CM_COD_TROCO_DIN"), v, &erro) < 1)
                        throw TErroBanco(erro);
                }
            }
        }
    }
    // The cash left in the drawer at closing is treated as a supply from account 1 for the part
    // the balance does not cover: closing with 200.00 on a balance of 50.00 transfers 150.00. With
    // no positive balance the whole 200.00 is transferred.
    const TCentavos dinFecha = cent(dia, "CM_DIN_FECHA");
    if (dinFecha.Positivo()) {
        Sql::Consulta(db, QStringLiteral("UPDATE TAB_DIA_CXA SET CM_DIN_SUPRI_FECHA = CM_DIN_FECHA WHERE CM_COD_DIA_CXA = ?"), {iDia});
        q1.LancaTransferenciaCaixaMigracao(1, iCxa, iDia, -1, saldo.Positivo() ? dinFecha - saldo : dinFecha, true, true,
                                           Codigo(TTipoTransferencia::Suprimento),
                                           QStringLiteral("Suprimento para fundo de caixa:") + sDesCxa + QStringLiteral(" Data:")
                                               + sDataFecha,
                                           dataFecha);
    }
    // A cash surplus is moved out of the register to account 1 and straight back, two transfers of
    // the same amount that cancel out but show the surplus. They carry day -1, so they are not
    // tied to the cash day, and the break lets only the day's first surplus through.
    for (const TMov& m : std::as_const(movs)) {
        if (m.sTipo == Codigo(TTipoMovimentoCaixa::Suprimento) && m.sObs == QLatin1String("SOBRA DE CAIXA")) {
            q1.LancaTransferenciaCaixaMigracao(1, iCxa, -1, -1, m.valor, false, false, Codigo(TTipoTransferencia::Sangria),
                                               QStringLiteral("Sobra de caixa:") + sDesCxa + QStringLiteral(" Data:") + sDataFecha,
                                               dataFecha);
            q1.LancaTransferenciaCaixaMigracao(1, iCxa, -1, -1, m.valor, true, false, Codigo(TTipoTransferencia::Suprimento),
                                               QStringLiteral("Suprimento - Sobra de caixa:") + sDesCxa + QStringLiteral(" Data:")
                                                   + sDataFecha,
                                               dataFecha);
            break;
        }
    }
    // Comes last because the closing adjustment reads the day's change rows and transfers as they
    // stand when it runs.
    q1.AjustaDiaCaixa(iCxa, iDia);
    return MarcasMigracao::TResultadoDoc::Movido();
}

// Walks the keys `chaves` gives, in their order, a run of kDocumentosPorCommit at a time, each
// run (its first and last key) one transaction: the progress gets the keys' count as maximum and
// the legend + "n/total)" before each run. A refused statement rolls its run back and ends the
// walk: false with the reason.
bool porFaixas(TDMPrincipal& p, const TProgressoMigracao& pr, const std::function<QList<int>()>& chaves, const QString& sLegenda,
               const std::function<void(int iDe, int iAte)>& faixa, QString& erro)
{
    try {
        // Sorting is what turns the list into ranges: each run is described by its first and last
        // key alone, and ranges of an unsorted list could overlap or be reversed.
        QList<int> k = chaves();
        std::sort(k.begin(), k.end());
        const int total = static_cast<int>(k.size());
        if (pr.defineMaximo)
            pr.defineMaximo(total);
        if (pr.avanca)
            pr.avanca(0);
        // With 45,000 consecutive keys the runs are 1 to 20,000, 20,001 to 40,000 and 40,001 to
        // 45,000. An empty list runs no transaction and ends well.
        for (int i = 0; i < total; i += kDocumentosPorCommit) {
            const int fim = std::min(total, i + kDocumentosPorCommit);
            if (pr.informa)
                pr.informa(sLegenda + QString::number(i) + QLatin1Char('/') + QString::number(total) + QLatin1Char(')'));
            TUnitOfWork u(p.DBAUTO());
            // Both ends are included. The range can also hold keys that were not in the list, such
            // as documents already marked, so `faixa` has to test again which rows are still
            // pending.
            faixa(k.at(i), k.at(fim - 1));
            u.Confirma();
            if (pr.avanca)
                pr.avanca(fim);
        }
        return true;
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
        return false;
    }
}

// ---- step 2: customer receipts ----
const QString kTabelaLedger = QStringLiteral("TAB_CONTAS");
bool passoRecebimentos(TDMPrincipal& p, const TProgressoMigracao& pr, const QList<int>& chaves, QString& erro);

// The payments a run of keys at a time, each run one transaction with its marks: the plain ones
// by one statement, the few that need more (an entry already there, a settled slip's child
// entries) posted one by one first. Each entry is the one posting that payment alone gives.
TPassoMigracao recebimentos()
{
    const QString sqlChaves = QStringLiteral("SELECT CM_COD_PGT CHAVE FROM TAB_PGT_VND");
    TPassoMigracao ps;
    ps.sNome = kPassoRecebimentos;
    // Pending too while a walk a crash cut short left the ledger's indexes off.
    ps.precisa = [sqlChaves](TDMPrincipal& p) {
        return MarcasMigracao::HaPendentes(p, kPassoRecebimentos, sqlChaves) || TIndicesDesligados::HaDesligados(p, kTabelaLedger);
    };
    ps.executa = [sqlChaves](TDMPrincipal& p, const TProgressoMigracao& pr, QString& erro) {
        // Two thirds of posting a receipt is walking the ledger's 25 indexes: for a walk of many
        // payments against the ledger's size, the ones it does not read by are off and rebuilt
        // once at its end (the payment's and the parent entry's stay on: the walk and the delete
        // trigger look rows up by them). A rebuild costs about what a third of the ledger's rows
        // cost to post, so a short walk keeps them on.
        std::optional<TIndicesDesligados> indices;
        QList<int> chaves;
        try {
            // Switches on whatever a stopped run left off before the size of this walk is judged.
            // When no payment is pending any more, this is all the step still has to do.
            TIndicesDesligados::Religa(p, kTabelaLedger);
            chaves = MarcasMigracao::Pendentes(p, kPassoRecebimentos, sqlChaves);
            // Both conditions must hold: the walk reaches the fixed minimum, and it is at least
            // half the size of the ledger. Against 100,000 ledger rows, 50,000 payments qualify
            // and 49,999 do not. The cast keeps the doubling in 64 bits.
            if (chaves.size() >= iMinimoIndicesDesligados
                && qint64(chaves.size()) * 2 >= Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")).toLongLong())
                indices.emplace(p, kTabelaLedger, QStringList{QStringLiteral("TAB_CONTAS_PGT_IDX"), QStringLiteral("TAB_CONTAS_PAI_IDX")});
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return false;
        }
        if (!passoRecebimentos(p, pr, chaves, erro))
            return false; // the indexes are switched on as `indices` goes
        if (!indices)
            return true;
        if (pr.informa)
            pr.informa(QStringLiteral("Reconstruindo os índices do financeiro..."));
        // The indexes are rebuilt by an explicit call rather than left to `indices` going out of
        // scope, so that a refused rebuild reaches `erro` and the step is reported as failed.
        try {
            indices->Religa();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return false;
        }
        return true;
    };
    return ps;
}

// The walk of the receipts step, a run of payments per transaction.
bool passoRecebimentos(TDMPrincipal& p, const TProgressoMigracao& pr, const QList<int>& chaves, QString& erro)
{
    // For each run the exceptional payments go one by one, the rest by one statement, and then the
    // whole range is marked, all within the transaction porFaixas holds.
    TFrmQuerys1& q1 = TFrmQuerys1::De(p);
    // The lookups every payment shares are read once for the whole walk.
    TFrmQuerys1::TLoteRecebimentosMigracao lote(q1);
    TMigraFinancRecebimentos lancador(p, kPassoRecebimentos);
    // Zero stands for not looked up yet. The codes can be kept between runs because a failed run
    // ends the walk, so codes created in a transaction that was rolled back are not used again.
    int iCateg = 0, iDescr = 0;
    // The cash bleeds of the older ledger, read once in the order TFrmQuerys1::DevolveCodBcoDin
    // takes them: a day's loose cash went to the first one dated that day or later (a bleed
    // naming no account, or none at all: the internal cash, 1). Asked day by day, each
    // question sorted every later bleed again.
    QList<QPair<QDate, int>> sangrias;
    bool bSangriasLidas = false;
    const auto bancoDoDia = [&sangrias](const QDate& dia) {
        // Needs the list in date order, as the query gives it. With bleeds on the 5th to account 2
        // and on the 9th without an account, loose cash of the 3rd or the 5th goes to account 2,
        // that of the 6th finds the 9th and goes to account 1, and that of the 10th finds none and
        // also goes to account 1.
        const auto it = std::lower_bound(sangrias.cbegin(), sangrias.cend(), dia,
                                         [](const QPair<QDate, int>& s, const QDate& d) { return s.first < d; });
        return it == sangrias.cend() || it->second < 1 ? 1 : it->second;
    };
    return porFaixas(
        p, pr, [&chaves] { return chaves; }, QStringLiteral("Migrando recebimentos ("),
        [&](int iDe, int iAte) {
            // Read within the first run, so that a failing query is caught by porFaixas, and a
            // walk with no pending payment does not read the older ledger.
            if (!bSangriasLidas) {
                QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                            QStringLiteral("SELECT CM_DAT_LAN, CM_COD_BCO FROM TAB_CAD_CTA WHERE CM_DAT_LAN IS NOT NULL "
                                                           "AND CM_DES_CRI = ? AND CM_REF_REN = ? AND CM_MOV_INT = 'S' "
                                                           "AND CM_TIP_CTA = 'RC' ORDER BY CM_DAT_LAN, CM_COD_CTA"),
                                            {kCategCaixa, QStringLiteral("SANGRIA DE CAIXA (DINHEIRO)")});
                while (q.next())
                    sangrias << QPair<QDate, int>{q.value(0).toDate(), q.value(1).isNull() ? 1 : q.value(1).toInt()};
                bSangriasLidas = true;
            }
            const TMigraFinancRecebimentos::TRodada rodada = lancador.Le(iDe, iAte);
            for (int k : rodada.umAUm)
                q1.LancaRecebimentoMigracao(k);
            // Asked after the exceptional payments are posted, and the category is looked up only
            // when some payment will use it; otherwise CLIENTES and FATURA could be created
            // without an entry.
            if (lancador.HaLancaveis(iDe, iAte)) {
                if (iCateg == 0) {
                    iCateg = q1.DevolveCodCateg(QStringLiteral("CLIENTES"), 1);
                    iDescr = q1.DevolveCodDescr(QStringLiteral("FATURA"), 1, iCateg);
                }
                lancador.Lanca(iDe, iAte, iCateg, iDescr, rodada.dias, bancoDoDia);
            }
            // Marks the payments of the range that have no mark yet, whether posted one by one,
            // set-wise or not at all, so none stays pending. The CAST is needed because a bare
            // parameter in a select list has no type the engine could derive.
            ExecutaComando(p.DBAUTO(),
                           QStringLiteral("INSERT INTO TAB_MIGRA_DOC (CM_PASSO, CM_CHAVE, CM_SITUACAO) SELECT CAST(? AS VARCHAR(30)), "
                                          "P.CM_COD_PGT, 'F' FROM TAB_PGT_VND P WHERE P.CM_COD_PGT BETWEEN ? AND ? AND NOT EXISTS "
                                          "(SELECT 1 FROM TAB_MIGRA_DOC M WHERE M.CM_PASSO = ? AND M.CM_CHAVE = P.CM_COD_PGT)"),
                           {kPassoRecebimentos, iDe, iAte, kPassoRecebimentos});
        },
        erro);
}

// ---- step 9, a run of days at a time ----

// The older cash rows' accounts contaCaixaAntiga finds, read once: the first by key of each kind
// ("SUPRIMENTO DE CAIXA" 1, "SANGRIA DE CAIXA (DINHEIRO)" 2), value in cents and date.
class TContasCaixaAntigas {
public:
    // The rows come by key and only the first of each kind, value and date is kept, the same
    // choice as FIRST 1 in contaCaixaAntiga. Rows without a value or date are left out, as an
    // equality test would not find them either.
    explicit TContasCaixaAntigas(TDMPrincipal& p)
    {
        QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                    QStringLiteral("SELECT IIF(CM_REF_REN = ?, 1, 2), CM_VAL_LAN, CM_DAT_LAN, CM_COD_BCO FROM TAB_CAD_CTA "
                                                   "WHERE CM_DES_CRI = ? AND CM_REF_REN IN (?, ?) AND CM_VAL_LAN IS NOT NULL AND "
                                                   "CM_DAT_LAN IS NOT NULL ORDER BY CM_COD_CTA"),
                                    {kSuprimento, kCategCaixa, kSuprimento, kSangria});
        while (q.next()) {
            const QString k = chave(q.value(0).toInt(), TCentavos::DeColuna(q.value(1)), q.value(2).toDate());
            if (!m_contas.contains(k))
                m_contas.insert(k, q.value(3).toInt());
        }
    }
    // The account is tested here and not while loading, so a first row without an account gives
    // account 1 instead of giving way to a later row, just as the single lookup does.
    int Conta(bool bSuprimento, TCentavos valor, const QDate& data) const
    {
        const int c = m_contas.value(chave(bSuprimento ? 1 : 2, valor, data), 0);
        return c > 0 ? c : 1;
    }
    static inline const QString kSuprimento = QStringLiteral("SUPRIMENTO DE CAIXA");
    static inline const QString kSangria = QStringLiteral("SANGRIA DE CAIXA (DINHEIRO)");

private:
    // A supply of 50.00 on 5 March 2020 has the key "1|5000|2020-03-05". The value goes in as
    // cents so that equal amounts give equal texts, and the kind numbers must match the IIF in the
    // query and the choice in Conta.
    static QString chave(int iTipo, TCentavos valor, const QDate& data)
    {
        return QString::number(iTipo) + QLatin1Char('|') + QString::number(valor.Centavos()) + QLatin1Char('|')
            + data.toString(Qt::ISODate);
    }
    QHash<QString, int> m_contas;
};

// Moves the unmarked cash days of keys iDe to iAte and marks them, inside the caller's unit of
// work: what diaCaixa does for each day, in the same order, with every lookup read for the whole
// run at once and the writes through statements prepared once. A run whose change rows
// (TAB_TROCO_DIN) would be moved from one day to another (an invoice's change given on two
// days, or one already there) goes day by day through diaCaixa, since each day's closing
// adjustment reads them as they stand when it runs. The days left, "key: reason".
QStringList diasCaixa(TDMPrincipal& p, int iDe, int iAte, const TContasCaixaAntigas& contas)
{
    QSqlDatabase db = p.DBAUTO();
    TFrmQuerys1& q1 = TFrmQuerys1::De(p);
    const QVariantList rodada{iDe, iAte, kPassoCaixa};
    // One condition picks the days for the reads and for the final marking, so they agree on which
    // days are pending. It needs TAB_DIA_CXA under the alias D and three parameters in the order
    // first key, last key, step; statements with parameters of their own must bind around these.
    const QString pendentes = QStringLiteral("D.CM_COD_DIA_CXA BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM TAB_MIGRA_DOC M "
                                             "WHERE M.CM_PASSO = ? AND M.CM_CHAVE = D.CM_COD_DIA_CXA)");
    struct TDia {
        int iDia = 0, iCxa = 0;
        bool bTemCaixa = false, bAutomatico = false;
        QString sDesCxa;
        QDateTime dataFecha;
        TCentavos dinAbre, dinFecha;
    };
    struct TMov {
        int iCxa, iDia, iFatura;
        QString sTipo, sObs;
        TCentavos valor;
        QDateTime data;
    };
    QList<TDia> dias;
    {
        // The left join keeps days whose register is gone, so they can be left with a reason
        // instead of vanishing from the run. COALESCE turns a null register into 0, as toInt()
        // does in diaCaixa, so both look for the same register.
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT D.CM_COD_DIA_CXA, D.CM_COD_CXA, C.CM_COD_CXA, C.CM_DES_CXA, C.CM_AUTOMATICO, "
                                                   "D.CM_DATA_FECHA, D.CM_DIN_ABRE, D.CM_DIN_FECHA FROM TAB_DIA_CXA D LEFT JOIN TAB_CAD_CXA C "
                                                   "ON C.CM_COD_CXA = COALESCE(D.CM_COD_CXA, 0) WHERE ")
                                        + pendentes + QStringLiteral(" ORDER BY D.CM_COD_DIA_CXA"),
                                    rodada);
        while (q.next())
            dias << TDia{q.value(0).toInt(),
                         q.value(1).toInt(),
                         !q.value(2).isNull(),
                         q.value(4).toString().trimmed() == QLatin1String("S"),
                         q.value(3).toString(),
                         q.value(5).toDateTime(),
                         TCentavos::DeColuna(q.value(6)),
                         TCentavos::DeColuna(q.value(7))};
    }
    // Grouped by day and ordered by time and key within it, the order the running balance depends
    // on.
    QHash<int, QList<TMov>> movs;
    {
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT M.CM_COD_CXA, M.CM_COD_DIA_CXA, M.CM_COD_FATURA, M.CM_TIPO, M.CM_OBS, M.CM_VALOR, "
                                                   "M.CM_DATA FROM TAB_MOVIMENTO_CAIXA M JOIN TAB_DIA_CXA D ON D.CM_COD_DIA_CXA = "
                                                   "M.CM_COD_DIA_CXA WHERE ")
                                        + pendentes + QStringLiteral(" ORDER BY M.CM_COD_DIA_CXA, M.CM_DATA, M.CM_COD_MOV_CXA"),
                                    rodada);
        while (q.next())
            movs[q.value(1).toInt()] << TMov{q.value(0).toInt(),        q.value(1).toInt(),
                                             q.value(2).toInt(),        q.value(3).toString().trimmed(),
                                             q.value(4).toString().trimmed(), TCentavos::DeColuna(q.value(5)),
                                             q.value(6).toDateTime()};
    }
    // Each changed invoice's change, its first cash payment and its change row already there.
    struct TTroco {
        TCentavos troco;
        QVariant iPgt;
        TCentavos valPgt;
        bool bTemTrocoDin = false;
    };
    // An invoice is listed once even when several moves name it, and a null invoice becomes 0 so
    // that it matches the key the moves carry. The first cash payment is joined by key and stays
    // null when there is none. All this is read before the run writes anything.
    QHash<int, TTroco> trocos;
    {
        QSqlQuery q = Sql::Consulta(
            db,
            QStringLiteral("SELECT F.FAT, (SELECT SUM(T.CM_VALOR) FROM TAB_TROCO T WHERE T.CM_COD_FATURA = F.FAT), P.CM_COD_PGT, P.CM_VAL_PGT, "
                           "(SELECT COUNT(*) FROM TAB_TROCO_DIN X WHERE X.CM_COD_FATURA = F.FAT) FROM (SELECT DISTINCT "
                           "COALESCE(M.CM_COD_FATURA, 0) FAT FROM TAB_MOVIMENTO_CAIXA M JOIN TAB_DIA_CXA D ON D.CM_COD_DIA_CXA = "
                           "M.CM_COD_DIA_CXA WHERE TRIM(M.CM_TIPO) = ? AND ")
                + pendentes
                + QStringLiteral(") F LEFT JOIN TAB_PGT_VND P ON P.CM_COD_PGT = (SELECT FIRST 1 Q.CM_COD_PGT FROM TAB_PGT_VND Q "
                                 "WHERE Q.CM_COD_FATURA = F.FAT AND Q.CM_TIP_PGT = ? ORDER BY Q.CM_COD_PGT + 0)"),
            {Codigo(TTipoMovimentoCaixa::Troco), iDe, iAte, kPassoCaixa, Codigo(TFormaPagamento::Dinheiro)});
        while (q.next())
            trocos.insert(q.value(0).toInt(), TTroco{TCentavos::DeColuna(q.value(1)), q.value(2), TCentavos::DeColuna(q.value(3)),
                                                     q.value(4).toInt() > 0});
    }
    // The days whose closing adjustment may find something: change rows or a closing change
    // transfer already there (the others' adjustment finds nothing to do).
    QSet<int> comTroco;
    // These two queries do not test for marks, so they may also return days already migrated. That
    // does no harm, as the set is only asked about the days of this run.
    for (const auto& [sql, valores] :
         {QPair<QString, QVariantList>{QStringLiteral("SELECT DISTINCT CM_COD_DIA_CXA FROM TAB_TROCO_DIN WHERE CM_COD_DIA_CXA BETWEEN ? AND ?"),
                                       {iDe, iAte}},
          QPair<QString, QVariantList>{QStringLiteral("SELECT DISTINCT CM_COD_DIA_CXA FROM TAB_TRANSF WHERE CM_COD_DIA_CXA BETWEEN ? AND ? "
                                                      "AND CM_TIP_TRANSF = ? AND CM_FECHAMENTO_CXA = 'S'"),
                                       {iDe, iAte, Codigo(TTipoTransferencia::Troco)}}}) {
        QSqlQuery q = Sql::Consulta(db, sql, valores);
        while (q.next())
            comTroco.insert(q.value(0).toInt());
    }
    // A change row moved from one day to another: day by day.
    {
        // Counts only the change that will end in TAB_TROCO_DIN, with the same tests as the loop
        // that writes it; change taken off a payment cannot move a row. An invoice counted twice,
        // or one with a row already there, sends the whole run day by day, even if both moves fall
        // on the same day.
        QHash<int, int> vezes;
        bool bMove = false;
        for (const TDia& d : std::as_const(dias)) {
            if (!d.bTemCaixa)
                continue;
            for (const TMov& m : movs.value(d.iDia)) {
                if (m.sTipo != Codigo(TTipoMovimentoCaixa::Troco))
                    continue;
                const TTroco t = trocos.value(m.iFatura);
                if (!t.troco.Positivo() || (t.iPgt.isValid() && !t.iPgt.isNull() && t.troco < t.valPgt))
                    continue;
                bMove = bMove || t.bTemTrocoDin || ++vezes[m.iFatura] > 1;
            }
        }
        // diaCaixa does not mark, so each day is marked here with its own reason, and the return
        // skips both the set-wise work and the marking at the end.
        if (bMove) {
            QStringList deixados;
            for (const TDia& d : std::as_const(dias)) {
                const MarcasMigracao::TResultadoDoc r = diaCaixa(p, d.iDia);
                MarcasMigracao::Marca(p, kPassoCaixa, d.iDia, r.sMotivo);
                if (!r.sMotivo.isEmpty())
                    deixados << QString::number(d.iDia) + QStringLiteral(": ") + r.sMotivo;
            }
            return deixados;
        }
    }

    // The key generator of the transfers is looked up once for the run and given to the writer
    // that inserts them all.
    const QString gerador = MigraFinancLote::Gerador(db, QStringLiteral("TAB_TRANSF"), QStringLiteral("CM_COD_TRANSF"),
                                                           QStringLiteral("das transferências"));
    TTransferencias::TLote transf(db, gerador);
    // A transfer as LancaTransferenciaCaixaMigracao writes it (these kinds keep no invoice).
    const auto transfere = [&transf](int iBco, int iCxa, int iDia, TCentavos valor, bool bParaCaixa, bool bFechamento,
                                     const QString& sTipo, const QString& sHistorico, const QDateTime& data) {
        // Only the date of the move is passed on; its time serves the ordering of the moves and is
        // not written to the transfer.
        transf.Grava(iBco, iCxa, iDia, valor, bParaCaixa, bFechamento, sTipo, sHistorico, data.date());
    };
    QSqlQuery fecha(db);
    if (!fecha.prepare(QStringLiteral("UPDATE TAB_DIA_CXA SET CM_DIN_SUPRI_FECHA = CM_DIN_FECHA WHERE CM_COD_DIA_CXA = ?")))
        throw TErroBanco(fecha.lastError());

    QStringList deixados;
    // From here each day follows diaCaixa step by step, with the lookups answered from the lists
    // read above. A rule changed in one of them must be changed in the other, since days of the
    // same database can go through either.
    for (const TDia& d : std::as_const(dias)) {
        if (!d.bTemCaixa) {
            const QString motivo = QStringLiteral("caixa %1 não encontrado").arg(d.iCxa);
            // The day is marked as left at once. The set-wise marking at the end passes over it,
            // because it then already has a mark.
            MarcasMigracao::Marca(p, kPassoCaixa, d.iDia, motivo);
            deixados << QString::number(d.iDia) + QStringLiteral(": ") + motivo;
            continue;
        }
        const QString sDataFecha = dataCurta(d.dataFecha.date());
        const QList<TMov> doDia = movs.value(d.iDia);
        // A copy for this day, since change recorded in the loop below can make the adjustment
        // necessary even when nothing was there before the run.
        bool bTrocoNoDia = comTroco.contains(d.iDia);
        TCentavos saldo = d.dinAbre;
        for (const TMov& m : doDia) {
            const QString sData = dataCurta(m.data.date());
            if (m.sTipo == Codigo(TTipoMovimentoCaixa::Suprimento)) {
                if (d.bAutomatico)
                    continue;
                saldo += m.valor;
                transfere(contas.Conta(true, m.valor, m.data.date()), m.iCxa, m.iDia, m.valor, true, false,
                          Codigo(TTipoTransferencia::Suprimento),
                          QStringLiteral("Suprimento de caixa:") + d.sDesCxa + QStringLiteral(" Data:") + sData, m.data);
            } else if (m.sTipo == Codigo(TTipoMovimentoCaixa::SangriaDinheiro)) {
                if (!saldo.Positivo())
                    continue;
                const TCentavos tirado = saldo >= m.valor ? m.valor : saldo;
                saldo -= tirado;
                if (tirado.Positivo())
                    transfere(contas.Conta(false, m.valor, m.data.date()), m.iCxa, m.iDia, tirado, false, false,
                              Codigo(TTipoTransferencia::Sangria),
                              QStringLiteral("Sangria de caixa:") + d.sDesCxa + QStringLiteral(" Data:") + sData, m.data);
            } else if (m.sTipo == Codigo(TTipoMovimentoCaixa::Troco)) {
                const TTroco t = trocos.value(m.iFatura);
                TCentavos troco = t.troco;
                if (!troco.Positivo())
                    continue;
                // An invoice without a cash payment has a null key here, so both tests are needed
                // before the payment's value means anything; its change goes to TAB_TROCO_DIN
                // instead.
                if (t.iPgt.isValid() && !t.iPgt.isNull() && troco < t.valPgt) {
                    TPagamentosVenda(p).Altera(t.iPgt.toInt(), TLinhaDinheiro().Valor(QStringLiteral("CM_TROCO"), troco));
                    q1.LancaRecebimentoMigracao(t.iPgt.toInt()); // its entry shows the payment net of the change
                    troco = TCentavos();
                }
                if (troco.Positivo()) {
                    // None there yet (a run that would find one goes day by day).
                    QString erro;
                    if (p.InsereLinhaIncrementa(QStringLiteral("TAB_TROCO_DIN"), QStringLiteral("CM_COD_TROCO_DIN"),
                                                {{QStringLiteral("CM_COD_FATURA"), m.iFatura},
                                                 {QStringLiteral("CM_COD_CXA"), m.iCxa},
                                                 {QStringLiteral("CM_COD_DIA_CXA"), m.iDia},
                                                 {QStringLiteral("CM_DATA"), m.data},
                                                 {QStringLiteral("CM_VAL_TROCO"), troco.ParaColuna()}},
                                                &erro)
                        < 1)
                        throw TErroBanco(erro);
                    // The set was read before this row existed, so without the flag the day would
                    // skip its closing adjustment although it now has change to adjust.
                    bTrocoNoDia = true;
                }
            }
        }
        if (d.dinFecha.Positivo()) {
            // The prepared statement is reused for each day; only the key changes. It copies the
            // closing cash within the row, so no amount passes through the program.
            fecha.bindValue(0, d.iDia);
            Executa(fecha);
            transfere(1, d.iCxa, d.iDia, saldo.Positivo() ? d.dinFecha - saldo : d.dinFecha, true, true,
                      Codigo(TTipoTransferencia::Suprimento),
                      QStringLiteral("Suprimento para fundo de caixa:") + d.sDesCxa + QStringLiteral(" Data:") + sDataFecha, d.dataFecha);
        }
        for (const TMov& m : doDia) {
            if (m.sTipo == Codigo(TTipoMovimentoCaixa::Suprimento) && m.sObs == QLatin1String("SOBRA DE CAIXA")) {
                transfere(1, d.iCxa, -1, m.valor, false, false, Codigo(TTipoTransferencia::Sangria),
                          QStringLiteral("Sobra de caixa:") + d.sDesCxa + QStringLiteral(" Data:") + sDataFecha, d.dataFecha);
                transfere(1, d.iCxa, -1, m.valor, true, false, Codigo(TTipoTransferencia::Suprimento),
                          QStringLiteral("Suprimento - Sobra de caixa:") + d.sDesCxa + QStringLiteral(" Data:") + sDataFecha,
                          d.dataFecha);
                break;
            }
        }
        if (bTrocoNoDia)
            q1.AjustaDiaCaixa(d.iCxa, d.iDia);
    }
    // Marks as migrated the days of the range that were not marked as left above. The name is
    // bound twice, once as the value to insert and once for the test that a mark is absent.
    ExecutaComando(db,
                   QStringLiteral("INSERT INTO TAB_MIGRA_DOC (CM_PASSO, CM_CHAVE, CM_SITUACAO) SELECT CAST(? AS VARCHAR(30)), "
                                  "D.CM_COD_DIA_CXA, 'F' FROM TAB_DIA_CXA D WHERE ")
                       + pendentes,
                   {kPassoCaixa, iDe, iAte, kPassoCaixa});
    return deixados;
}

// A step over its table's keys a run at a time (porFaixas): `prepara` gives, once the walk
// begins, the work of one run, which moves and marks the run's unmarked documents in the run's
// transaction and says those it left ("key: reason"); they are told once the walk has ended
// well, as PorDocumento tells them.
TPassoMigracao passoPorFaixas(const QString& nome, const QString& sqlChaves, const QString& sLegenda,
                              std::function<std::function<QStringList(int, int)>(TDMPrincipal&)> prepara)
{
    TPassoMigracao ps;
    ps.sNome = nome;
    ps.precisa = [nome, sqlChaves](TDMPrincipal& p) { return MarcasMigracao::HaPendentes(p, nome, sqlChaves); };
    ps.executa = [nome, sqlChaves, sLegenda, prepara](TDMPrincipal& p, const TProgressoMigracao& pr, QString& erro) {
        std::function<QStringList(int, int)> faixa;
        QStringList deixados;
        const bool ok = porFaixas(
            p, pr, [&p, nome, sqlChaves] { return MarcasMigracao::Pendentes(p, nome, sqlChaves); }, sLegenda,
            [&](int iDe, int iAte) {
                // The preparation is put off until the first run, inside its transaction, so a
                // step without pending documents reads and creates nothing. The result is kept for
                // the runs that follow.
                if (!faixa)
                    faixa = prepara(p);
                const QStringList daFaixa = faixa(iDe, iAte);
                // The reasons are added only once the run's transaction is confirmed, so a run
                // rolled back leaves no message. The list is held by reference, which is sound
                // because the walk ends before it goes out of scope.
                TUnitOfWork::AposConfirmar(p.DBAUTO(), [&deixados, daFaixa] { deixados << daFaixa; });
            },
            erro);
        // After a failure the reasons gathered so far are not told, but those of the confirmed
        // runs remain in the marks.
        if (ok && pr.informa) {
            for (const QString& d : std::as_const(deixados))
                pr.informa(sLegenda.section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" documento deixado como estava - ") + d);
        }
        return ok;
    };
    return ps;
}

// ---- step 9: the cash days, a run at a time ----
TPassoMigracao caixa()
{
    return passoPorFaixas(kPassoCaixa, QStringLiteral("SELECT CM_COD_DIA_CXA CHAVE FROM TAB_DIA_CXA"),
                          QStringLiteral("Sangrias e Suprimentos ("), [](TDMPrincipal& p) {
                              // Shared pointers let the returned function be copied while the
                              // copies use the same tables, read once for the whole walk.
                              auto contas = std::make_shared<TContasCaixaAntigas>(p);
                              // The re-posts of payments that take their change in share the customers' lookups.
                              auto lote = std::make_shared<TFrmQuerys1::TLoteRecebimentosMigracao>(TFrmQuerys1::De(p));
                              // `lote` is not used in the body; it is captured to keep the shared
                              // lookups alive for as long as the walk holds this function.
                              return [&p, contas, lote](int iDe, int iAte) { return diasCaixa(p, iDe, iAte, *contas); };
                          });
}

// ---- step 7: the older payables and receivables, a run of keys at a time ----
// Each run (with its marks) one transaction: one statement posts its rows as contaAntiga posts
// each one, the lookups asked once per distinct set of names.
TPassoMigracao contas()
{
    return passoPorFaixas(kPassoContas, QStringLiteral("SELECT CM_COD_CTA CHAVE FROM TAB_CAD_CTA"),
                          QStringLiteral("Migrando Contas Pagar/Receber("), [](TDMPrincipal& p) {
                              // The lookups are handed over as functions, the same ones
                              // contaAntiga uses, so an account gets the same codes whichever way
                              // it is posted. They run only when asked, so the cheque category is
                              // not created for a walk that never asks for it.
                              TMigraFinancContas::TBuscas buscas;
                              const auto para = [](const THierarquia& h) {
                                  return TMigraFinancContas::THierarquia{h.iTipo, h.iCateg, h.iDescr};
                              };
                              buscas.hierarquiaConta = [&p, para](const QString& sDesCri, const QString& sRefRen, bool bRC) {
                                  return para(hierarquiaConta(p, sDesCri, sRefRen, bRC));
                              };
                              buscas.hierarquiaCheque = [&p, para] { return para(hierarquia(p, kCategCheques, kDescrCheques, 3)); };
                              buscas.origem = [&p](const QString& sNome, int iTipo) {
                                  return TFrmQuerys1::De(p).DevolveCodOriDest(sNome, iTipo);
                              };
                              return [&p, buscas](int iDe, int iAte) { return TMigraFinancContas(p, kPassoContas).Lanca(iDe, iAte, buscas); };
                          });
}

} // namespace

// Posts one older account by the rules of the step. It writes no mark: the caller supplies the
// transaction and records the outcome.
MarcasMigracao::TResultadoDoc MoveContaAntiga(TDMPrincipal& p, int iChave)
{
    return contaAntiga(p, iChave);
}

// The same for one cash day: a result with a reason means the day was left as it was, and marking
// it is up to the caller.
MarcasMigracao::TResultadoDoc MoveDiaCaixa(TDMPrincipal& p, int iDia)
{
    return diaCaixa(p, iDia);
}

// Counts the distinct groups of non-internal accounts, not the accounts. Zero means the older
// ledger has nothing to categorise, and both the adjustment and the categories step are then not
// needed.
int ContaGrupos(TDMPrincipal& p)
{
    return Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM (") + kGrupos + QStringLiteral(")")).toInt();
}

// The adjustment is a single task for the whole database, hence the fixed key 0. A database
// without groups never has it pending, with or without the mark.
bool AjustePendente(TDMPrincipal& p)
{
    return ContaGrupos(p) > 0 && !MarcasMigracao::Feito(p, kMarcaAjusteTipos, 0);
}

// Keeps 50 characters and puts them in capitals, so "Aluguel" and "ALUGUEL" become one category.
// The categories step and the accounts step must both go through here, or an account would not
// find the category made for it.
QString NomeCategoria(const QString& sDesCri)
{
    return sDesCri.left(50).toUpper();
}

// The same rule for descriptions, with 100 characters.
QString NomeDescricao(const QString& sRefRen)
{
    return sRefRen.left(100).toUpper();
}

// Each part appears only when it has text: "Dinheiro" and "Caixa" give "Espécie: Dinheiro Pago
// por: Caixa", and two blank values give an empty history. The result is cut at 500 characters.
QString HistoricoVale(const QString& sEspecie, const QString& sPagoPor)
{
    QString h;
    if (!sEspecie.trimmed().isEmpty())
        h = QStringLiteral("Espécie: ") + sEspecie;
    if (!sPagoPor.trimmed().isEmpty())
        h += QStringLiteral(" Pago por: ") + sPagoPor;
    return h.left(500);
}

} // namespace MigraFinanc

// The order of the list is part of the result. The missing flags are settled before the payments
// are posted, the categories exist before the accounts look up their kinds, and the cash days come
// after the receipts because they post some payments again, net of change.
TPassosMigracao PassosMigracaoFinanc()
{
    using namespace MigraFinanc;
    TPassosMigracao passos;

    // Payments without the flag are not to be posted to the ledger by the flag's rule ("N").
    TPassoMigracao preparo;
    preparo.sNome = kPassoPreparo;
    const QString semFlag = QStringLiteral("SELECT CM_COD_PGT CHAVE FROM TAB_PGT_VND WHERE CM_LAN_FLX IS NULL");
    // This step writes no marks: a payment is pending while its flag is null, and setting the flag
    // takes it off the list. A stopped run therefore resumes by itself, and payments that appear
    // later without a flag make the step pending again.
    preparo.precisa = [semFlag](TDMPrincipal& p) { return Sql::Consulta(p.DBAUTO(), semFlag + QStringLiteral(" ROWS 1")).next(); };
    preparo.executa = [semFlag](TDMPrincipal& p, const TProgressoMigracao& pr, QString& erro) {
        // One statement over each run of keys: the flag is set on the same rows the walk of them
        // one by one would set, without a round trip per payment.
        return porFaixas(
            p, pr,
            [&p, semFlag] {
                // Read whole before the first range is changed, since the update alters the very
                // column this query tests.
                QList<int> chaves;
                QSqlQuery q = Sql::Consulta(p.DBAUTO(), semFlag);
                while (q.next())
                    chaves << q.value(0).toInt();
                return chaves;
            },
            QStringLiteral("Preparando recebimentos ("),
            [&p](int iDe, int iAte) { TMigraFaturaPagamentos(p).SemFlagNaoLanca(iDe, iAte); }, erro);
    };
    passos.push_back(preparo);

    passos.push_back(recebimentos());
    passos.push_back(passo(kPassoVales, QStringLiteral("SELECT CM_COD_VAL CHAVE FROM TAB_CAD_VAL"),
                           QStringLiteral("Migrando Vales ("), vales));
    passos.push_back(passo(kPassoPgtFun, QStringLiteral("SELECT CM_COD_PGT CHAVE FROM TAB_PGT_FUN"),
                           QStringLiteral("Migrando Pagamentos de Profissionais ("), pagamentosFun));
    passos.push_back(passo(kPassoPgtFornec, QStringLiteral("SELECT CM_COD_FOR_PGT CHAVE FROM TAB_FOR_PGT_FORNEC"),
                           QStringLiteral("Migrando Pagamentos das Entradas de Produtos("), [](TDMPrincipal& p) {
                               // There are no fixed lookups to prepare, so the preparation just
                               // returns the work. It reports each supplier payment as moved; a
                               // failure has to come as an exception, which rolls back its group
                               // of up to 200.
                               return [&p](int k) {
                                   TFrmQuerys1::De(p).LancaPagtoFornec(k);
                                   return MarcasMigracao::TResultadoDoc::Movido();
                               };
                           }));

    // Categories and descriptions: found or made by name, so a rerun makes none again; once the
    // adjustment is concluded the step is over (making them again would undo its moves).
    TPassoMigracao categ;
    categ.sNome = kPassoCategorias;
    // Three conditions must hold: there are groups, the step has not run, and the adjustment is
    // not concluded. The last matters on its own, because a database can have its adjustment mark
    // without this step's mark.
    categ.precisa = [](TDMPrincipal& p) {
        return ContaGrupos(p) > 0 && !MarcasMigracao::Feito(p, kPassoCategorias, 0)
            && !MarcasMigracao::Feito(p, kMarcaAjusteTipos, 0);
    };
    categ.executa = [](TDMPrincipal& p, const TProgressoMigracao& pr, QString& erro) {
        // The marks are tested again because the step may be executed without `precisa` having
        // been asked. Being already done counts as success.
        if (MarcasMigracao::Feito(p, kMarcaAjusteTipos, 0) || MarcasMigracao::Feito(p, kPassoCategorias, 0))
            return true;
        try {
            QList<QStringList> grupos;
            {
                QSqlQuery q = Sql::Consulta(p.DBAUTO(), kGrupos);
                while (q.next())
                    grupos << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
            }
            const int total = static_cast<int>(grupos.size());
            if (pr.defineMaximo)
                pr.defineMaximo(total);
            // All the groups and the mark are one transaction, so a failure at the last group also
            // takes back the categories made for the first, and the rerun starts from the
            // beginning.
            TUnitOfWork u(p.DBAUTO());
            for (int i = 0; i < total; ++i) {
                if (pr.informa && i % 50 == 0)
                    pr.informa(QStringLiteral("Migrando Tipos/Categorias/Descrições(") + QString::number(i) + QLatin1Char('/')
                               + QString::number(total) + QLatin1Char(')'));
                const QStringList& g = grupos.at(i);
                // A payable group starts as a variable expense, kind 3, and the others as income,
                // kind 1: "Aluguel", "Loja", "PG" gives the category ALUGUEL with the description
                // LOJA under kind 3. The codes returned are not needed here; the call is made for
                // the rows it creates.
                hierarquia(p, NomeCategoria(g.at(0)), NomeDescricao(g.at(1)),
                           g.at(2).trimmed() == QLatin1String("PG") ? 3 : 1);
                if (pr.avanca)
                    pr.avanca(i + 1);
            }
            // One mark under key 0 stands for the whole step, since its groups have no key of
            // their own.
            MarcasMigracao::Marca(p, kPassoCategorias, 0);
            u.Confirma();
            return true;
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return false;
        }
    };
    passos.push_back(categ);

    passos.push_back(contas());
    passos.push_back(passo(kPassoAjustesCaixa, QStringLiteral("SELECT CM_COD_CTR_PGT_DIF CHAVE FROM TAB_CTR_PGT_DIF"),
                           QStringLiteral("Migrando Ajustes do Caixa ("), ajustesCaixa));
    // Comes after the receipts step, so the payments whose change is taken off here have already
    // been through it and are posted again with the lower amount.
    passos.push_back(caixa());
    return passos;
}
