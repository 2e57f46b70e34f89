// Finance entries of money the shop pays out: the parts of a supplier payment and the loans to
// staff members.
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "posting/Querys1.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "context/DMPrincipal.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace {
// Written to CM_STA_TUS by both posts below; the supplier post also compares the paid code with
// the status an entry already has, to notice a part that was reopened.
const QString kPagoFornecedor = Codigo(TStatusConta::Pago);
const QString kEmAbertoFornecedor = Codigo(TStatusConta::EmAberto);

// A null value of a date column: what "no payment date" is stored as.
QVariant dataNulaFornecedor()
{
    // Typed as a date, so the column is still named in the row and gets cleared; leaving the
    // column out would keep the old date on an existing entry.
    return QVariant(QMetaType::fromType<QDate>());
}

// The payment means of a supplier payment part's entry by its form; 0 for a form that keeps the
// means the entry had.
int meioPagtoFornecedor(const QString& sForma)
{
    // The numbers are the values stored in CM_COD_MEIO_PGT. 0 is never stored: LancaPagtoFornec
    // swaps it for the means read from the entry, or for null when the entry is new.
    if (sForma == Codigo(TFormaPagamento::Dinheiro))
        return 1;
    if (sForma == Codigo(TFormaPagamento::Cheque) || sForma == Codigo(TFormaPagtoFornecedor::ChequeTerceiro))
        return 2;
    if (sForma == Codigo(TFormaPagamento::Boleto))
        return 3;
    if (sForma == Codigo(TFormaPagamento::Cartao))
        return 5;
    if (sForma == Codigo(TFormaPagamento::Deposito))
        return 9;
    return 0;
}

// The history of a part's entry: the kind of number the part carries and the number.
QString historicoFornecedor(const QString& sForma, const QString& sNumero)
{
    // A cheque numbered 123 gives "Cheque Nº 123"; a part without a number leaves just the label.
    if (sForma == Codigo(TFormaPagamento::Cheque) || sForma == Codigo(TFormaPagtoFornecedor::ChequeTerceiro))
        return QStringLiteral("Cheque Nº ") + sNumero;
    if (sForma == Codigo(TFormaPagamento::Boleto))
        return QStringLiteral("Boleto Nº ") + sNumero;
    if (sForma == Codigo(TFormaPagamento::Cartao))
        return QStringLiteral("Nº Aprovação ") + sNumero;
    // Cash, deposit and the remaining forms carry no number here, so their history is an empty
    // text rather than a null one.
    return QString(QLatin1String(""));
}
} // namespace

// Writes one finance entry for both posts below: iCodConta -1 inserts a row and returns its new
// key, while another value alters that entry and returns the same key. A caller can therefore go
// on with the returned key in both cases.
int TFrmQuerys1::gravaContaSaida(int iCodConta, const QList<QPair<QString, QVariant>>& colunas)
{
    TLinhaDinheiro linha;
    for (const auto& [coluna, valor] : colunas)
        linha.Define(coluna, valor);
    TLancamentosFinanceiros lancamentos(m_principal);
    if (iCodConta != -1) {
        lancamentos.Altera(iCodConta, linha);
        return iCodConta;
    }
    return lancamentos.Insere(linha);
}

// Brings the finance entry of one supplier payment part in line with the part, and can be run
// again after each change to it. The order matters: lock the part, read it, find its entry and
// previous status, write, then drop child entries if a slip was reopened. One unit of work spans
// all of it.
void TFrmQuerys1::LancaPagtoFornec(int iCodPgt)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    // Stations posting one part at once wait for each other on its row, so the second one finds
    // the entry the first one made instead of making another.
    QSqlQuery trava(db);
    // Setting the key to itself changes no data, but the update takes the row's lock and holds it
    // until the transaction ends. A plain SELECT here would let two stations both see no entry and
    // both insert one.
    trava.prepare(QStringLiteral("UPDATE TAB_FOR_PGT_FORNEC SET CM_COD_FOR_PGT = CM_COD_FOR_PGT WHERE CM_COD_FOR_PGT = ?"));
    trava.addBindValue(iCodPgt);
    Executa(trava);
    // No row touched means there is no such part, so nothing is posted.
    if (trava.numRowsAffected() == 0) {
        u.Confirma();
        return;
    }

    QSqlQuery p(db);
    p.setForwardOnly(true);
    // The LEFT JOIN keeps a part whose payment row is not found; its supplier then comes back null
    // and is stored as -1 further down.
    p.prepare(QStringLiteral("SELECT P.CM_FORMA, P.CM_PAR_CEL, P.CM_DATA, P.CM_BOM_PAR, P.CM_VAL_PGT, P.CM_BAX_PGT, "
                             "P.CM_COD_BCO, P.CM_NUM_ERO, P.CM_COD_PGT_FOR, F.CM_COD_FOR "
                             "FROM TAB_FOR_PGT_FORNEC P LEFT JOIN TAB_PGT_FORNEC F ON F.CM_COD_PGT_FOR = P.CM_COD_PGT_FOR "
                             "WHERE P.CM_COD_FOR_PGT = ?"));
    p.addBindValue(iCodPgt);
    Executa(p);
    if (!p.next()) {
        u.Confirma();
        return;
    }
    // Trimmed because the form is compared for equality with the codes below, and trailing blanks
    // would make each comparison fail.
    const QString sForma = p.value(0).toString().trimmed();
    const QString sParcela = p.value(1).toString();
    const QVariant data = p.value(2);
    const QVariant bomPara = p.value(3);
    const QVariant valor = p.value(4);
    // Just "S" counts as settled; null, blank or another value leaves the entry open.
    const bool bBaixado = p.value(5).toString() == QLatin1String("S");
    const QVariant banco = p.value(6);
    const QString sNumero = p.value(7).toString();
    const QVariant pagamento = p.value(8);
    const QVariant fornecedor = p.value(9).isNull() ? QVariant(-1) : p.value(9);
    p.finish();
    // These two forms get no entry from this method. It returns before the lookup, so an entry
    // already linked to the part is not changed either.
    if (sForma == Codigo(TFormaPagtoFornecedor::Credito) || sForma == Codigo(TFormaPagtoFornecedor::CartaoCredito)) {
        u.Confirma();
        return;
    }

    // The description is looked up under the category, so the category comes first. The 3 is the
    // same value the entry gets in CM_COD_TIP_CTA.
    const int iCodCateg = DevolveCodCateg(QStringLiteral("COMPRAS"), 3);
    const int iCodDescr = DevolveCodDescr(QStringLiteral("ENTRADA DE PRODUTOS"), 3, iCodCateg);

    QSqlQuery c(db);
    c.setForwardOnly(true);
    // CM_COD_PGT_FOR means two things: in TAB_CONTAS it holds the key of the part (iCodPgt), in
    // TAB_FOR_PGT_FORNEC the key of the whole payment. Should a part have several entries, the
    // lowest key is taken, so repeated posts hit the same one.
    c.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_CONTA, CM_STA_TUS, CM_COD_MEIO_PGT FROM TAB_CONTAS "
                             "WHERE CM_COD_PGT_FOR = ? ORDER BY CM_COD_CONTA"));
    c.addBindValue(iCodPgt);
    Executa(c);
    int iCodConta = -1;
    // Starting as open keeps a new entry from looking like one that was just reopened.
    QString sStatusAnterior = kEmAbertoFornecedor;
    QVariant meioAnterior = QVariant(QMetaType::fromType<int>());
    if (c.next()) {
        iCodConta = c.value(0).toInt();
        sStatusAnterior = c.value(1).toString().trimmed();
        meioAnterior = c.value(2);
    }
    c.finish();

    QSqlQuery n(db);
    n.setForwardOnly(true);
    // Asked with the payment's key, not the part's, so the parts of one payment share the same
    // numbers text. No row leaves it empty and the document reads "ENTRADAS - ".
    n.prepare(QStringLiteral("SELECT NUMEROS FROM NUMERO_ENTRADAS(?)"));
    n.addBindValue(pagamento);
    Executa(n);
    const QString sNumeros = n.next() ? n.value(0).toString() : QString();
    n.finish();

    const bool bDinheiro = sForma == Codigo(TFormaPagamento::Dinheiro);
    // Paid on the due date of the part (cash on its date); an entry that is not paid has no
    // payment date, a cash part reopened included.
    const QVariant lanc = !bBaixado ? dataNulaFornecedor() : bDinheiro ? data : bomPara;
    // True only on the change from paid to open: a stored paid status with a part no longer "S".
    // Posting the part again finds the entry open and gives false. The old status has to be read
    // before the entry is written.
    const bool bDesfeito = !bBaixado && sStatusAnterior == kPagoFornecedor;
    const int iMeio = meioPagtoFornecedor(sForma);

    // An existing entry has all these columns overwritten, so interest and discounts go back to 0
    // on each post. -1 stands for "none" in the key columns. CM_NUM_DOC is cut to 50 characters:
    // the prefix takes 11, leaving 39 for the numbers.
    QList<QPair<QString, QVariant>> colunas{
        {QStringLiteral("CM_COD_RECORRENCIA"), -1},
        {QStringLiteral("CM_PARCELA"), sParcela.trimmed().isEmpty() ? QStringLiteral("1/1") : sParcela},
        {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("FORNECEDOR")},
        {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
        {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
        {QStringLiteral("CM_COD_CATEG_CTA"), iCodCateg},
        {QStringLiteral("CM_COD_DESCR_CTA"), iCodDescr},
        {QStringLiteral("CM_DAT_CAD"), data},
        {QStringLiteral("CM_VALOR"), valor},
        {QStringLiteral("CM_DAT_VENC"), bDinheiro ? data : bomPara},
        {QStringLiteral("CM_DAT_LANC"), lanc},
        {QStringLiteral("CM_STA_TUS"), bBaixado ? kPagoFornecedor : kEmAbertoFornecedor},
        {QStringLiteral("CM_VALOR_LAN"), valor},
        {QStringLiteral("CM_JUROS"), 0},
        {QStringLiteral("CM_DESCONTOS"), 0},
        {QStringLiteral("CM_COD_BCO_CTA"), banco},
        {QStringLiteral("CM_COD_TIP_CTA"), 3},
        {QStringLiteral("CM_NUM_DOC"), (QStringLiteral("ENTRADAS - ") + sNumeros).left(50)},
        {QStringLiteral("CM_COD_MEIO_PGT"), iMeio != 0 ? QVariant(iMeio) : meioAnterior},
        {QStringLiteral("CM_COD_ORIG_DEST"), -1},
        {QStringLiteral("CM_COD_CLI"), -1},
        {QStringLiteral("CM_COD_CXA"), -1},
        {QStringLiteral("CM_COD_FOR"), fornecedor},
        {QStringLiteral("CM_COD_FUN"), -1},
        {QStringLiteral("CM_COD_BCO_ORIG_DEST"), -1},
        {QStringLiteral("CM_COD_PGT"), -1},
        {QStringLiteral("CM_COD_PGT_FOR"), iCodPgt},
        {QStringLiteral("CM_HISTORICO"), historicoFornecedor(sForma, sNumero)},
    };
    // These two are left out when altering, so an existing entry keeps the parent and opening
    // balance links it has.
    if (iCodConta == -1) {
        // A new entry is no fee of another one and no opening balance.
        colunas << qMakePair(QStringLiteral("CM_COD_CONTA_PAI"), QVariant(-1))
                << qMakePair(QStringLiteral("CM_COD_SALDO_INI"), QVariant(-1));
    }
    // From here on iCodConta is a real key, also for an entry just inserted.
    iCodConta = gravaContaSaida(iCodConta, colunas);

    if (bDesfeito && sForma == Codigo(TFormaPagamento::Boleto)) {
        // The fees, interest and discount of a slip settled by hand belong to its settlement.
        TLancamentosFinanceiros(m_principal).ApagaFilhas(iCodConta);
    }
    // The lock on the part ends with the transaction, so the deletion of child entries has to stay
    // above this line.
    u.Confirma();
}

// Posts a staff loan as an entry already paid. Unlike the supplier post it looks for no earlier
// entry: each call with an existing loan inserts another one.
void TFrmQuerys1::LancaEmprestimoFunc(int iCodEmprest)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    QSqlQuery e(db);
    e.setForwardOnly(true);
    e.prepare(QStringLiteral("SELECT CM_COD_FUN, CM_DATA, CM_VALOR, CM_COD_BCO, CM_HISTORICO FROM TAB_EMPRESTIMO_FUN "
                             "WHERE CM_COD_EMPRESTIMO_FUN = ?"));
    e.addBindValue(iCodEmprest);
    Executa(e);
    // An entry of no loan would be money out of an account that nothing explains.
    if (!e.next()) {
        u.Confirma();
        return;
    }
    const QVariant funcionario = e.value(0);
    const QVariant data = e.value(1);
    const QVariant valor = e.value(2);
    const QVariant banco = e.value(3);
    const QVariant historico = e.value(4);
    e.finish();

    // Same pattern as for suppliers, with type 4 in both lookups and in CM_COD_TIP_CTA.
    const int iCodCateg = DevolveCodCateg(QStringLiteral("SALARIO"), 4);
    const int iCodDescr = DevolveCodDescr(QStringLiteral("EMPRESTIMO"), 4, iCodCateg);
    // The -1 asks for an insert. A loan of 500 dated the 10th and posted when DataServidor() gives
    // the 12th gets CM_DAT_CAD on the 12th, due and payment dates on the 10th, and 500 in both
    // CM_VALOR and CM_VALOR_LAN. CM_COD_EMPRESTIMO_FUN ties the entry to its loan.
    gravaContaSaida(-1, {
                            {QStringLiteral("CM_COD_RECORRENCIA"), -1},
                            {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
                            {QStringLiteral("CM_HISTORICO"), historico},
                            {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("FUNCIONARIO")},
                            {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
                            {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
                            {QStringLiteral("CM_COD_CATEG_CTA"), iCodCateg},
                            {QStringLiteral("CM_COD_DESCR_CTA"), iCodDescr},
                            {QStringLiteral("CM_DAT_CAD"), m_principal.DataServidor()},
                            {QStringLiteral("CM_DAT_VENC"), data},
                            {QStringLiteral("CM_DAT_LANC"), data},
                            {QStringLiteral("CM_STA_TUS"), kPagoFornecedor},
                            {QStringLiteral("CM_VALOR_LAN"), valor},
                            {QStringLiteral("CM_VALOR"), valor},
                            {QStringLiteral("CM_JUROS"), 0},
                            {QStringLiteral("CM_DESCONTOS"), 0},
                            {QStringLiteral("CM_COD_BCO_CTA"), banco},
                            {QStringLiteral("CM_COD_TIP_CTA"), 4},
                            {QStringLiteral("CM_NUM_DOC"), QString(QLatin1String(""))},
                            {QStringLiteral("CM_COD_MEIO_PGT"), 10},
                            {QStringLiteral("CM_COD_ORIG_DEST"), -1},
                            {QStringLiteral("CM_COD_CLI"), -1},
                            {QStringLiteral("CM_COD_FOR"), -1},
                            {QStringLiteral("CM_COD_FUN"), funcionario},
                            {QStringLiteral("CM_COD_BCO_ORIG_DEST"), -1},
                            {QStringLiteral("CM_COD_PGT"), -1},
                            {QStringLiteral("CM_COD_CXA"), -1},
                            {QStringLiteral("CM_COD_CONTA_PAI"), -1},
                            {QStringLiteral("CM_COD_SALDO_INI"), -1},
                            {QStringLiteral("CM_COD_EMPRESTIMO_FUN"), iCodEmprest},
                        });
    u.Confirma();
}
