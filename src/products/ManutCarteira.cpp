/*
 * Sets portfolio invoices in order and moves older instalments into them; such an invoice is known
 * by the fixed name in its customer-name column. One job spreads what was paid over the invoice's
 * items, takes out the uncovered ones, then corrects the totals and the planned receipt. The other
 * makes missing portfolio invoices, copies the instalments as payments and marks each customer
 * done in TAB_AUX_CARTEIRA, so that a later run passes him over. Amounts are compared as whole
 * cents, and each job confirms one unit of work at its end.
 */
#include "products/ManutCarteira.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "money/TotaisFatura.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QVariant>

namespace {

// The name a portfolio invoice carries in place of its customer's, and the status of an invoice
// issued.
const char* const kNomeCarteira = "CARTEIRA";
const char* const kFaturaEmitida = "EM";


void passoCarteira(const TManutCarteira::Progresso& progresso, int feitos, int total)
{
    if (progresso)
        progresso(feitos, total);
}

QString nomeCarteira()
{
    return QString::fromLatin1(kNomeCarteira);
}

// The older instalment's columns that its payment copies as they are.
const char* const kCopiadas[] = {
    "CM_TIP_PGT", "CM_VAL_PGT", "CM_DAT_PGT", "CM_DAT_BXA", "CM_BAX_PGT", "CM_LAN_FLX", "CM_COD_CLI", "CM_COD_BCO",
    "CM_NOS_NUM", "CM_BCO_BLT", "CM_TAR_BLT", "CM_VAL_PGO", "CM_DES_CNT", "CM_NUM_CHQ", "CM_NUM_AGC", "CM_NOM_BCO",
    "CM_DES_TIN", "CM_COD_FOR", "CM_NUM_CARD", "CM_VAL_CARD", "CM_BND_CARD", "CM_TIP_CARD", "CM_NUM_APR", "CM_NOM_OPE",
    "CM_COD_OPE", "CM_COD_BND", "CM_COD_CARD", "CM_OBS", "CM_EDT_PAR",
};

} // namespace

QString TManutCarteira::NomeCarteira()
{
    return nomeCarteira();
}

std::function<void(TDMPrincipal&)>& TManutCarteira::RecalculoDosListados()
{
    // A static inside the function is built on the first call, so the hook can be set during
    // another file's static initialisation, whatever the order. It is returned by reference for
    // callers to assign, and it stays empty until then.
    static std::function<void(TDMPrincipal&)> f;
    return f;
}

double TManutCarteira::TaxaCartao(const QString& sTipo, qint64 valPgt, qint64 valCard)
{
    // A payment of zero leaves here because it is the divisor below.
    if (sTipo.trimmed() != Codigo(TFormaPagamento::Cartao) || valPgt == 0)
        return 0;
    // The percentage by which the card value falls short of the payment: 100.00 paid with a card
    // value of 97.50 gives (10000 - 9750) * 100 / 10000 = 2.5. A card value above the payment
    // gives a negative rate.
    return Texto::RoundTo2(double(valPgt - valCard) * 100.0 / double(valPgt));
}

// Only builds the row; the caller inserts it. The key must be allocated beforehand, since it is
// written into CM_COD_PARC as well as CM_COD_PGT.
TLinhaDinheiro TManutCarteira::CopiaParcela(const QSqlRecord& r, int iCodPgt, const QVariant& fatura)
{
    const QString din = Codigo(TFormaPagamento::Dinheiro);
    TLinhaDinheiro l;
    l.Define(QStringLiteral("CM_COD_PGT"), iCodPgt).Define(QStringLiteral("CM_COD_FATURA"), fatura);
    // Columns are read by name, so the record needs every one listed: QSqlRecord answers an
    // unknown name with an invalid variant, not with an error.
    for (const char* c : kCopiadas)
        l.Define(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
    const QString sTipo = r.value(QStringLiteral("CM_TIP_PGT")).toString();
    // A cash instalment has no due date.
    l.Define(QStringLiteral("CM_BOM_PAR"), sTipo.trimmed() == din ? QVariant() : r.value(QStringLiteral("CM_BOM_PAR")));
    const QString sParcela = r.value(QStringLiteral("CM_PAR_CEL")).toString();
    // Just a blank label is replaced; any other is copied with its spacing as it was.
    l.Define(QStringLiteral("CM_PAR_CEL"), sParcela.trimmed().isEmpty() ? QStringLiteral("1/1") : sParcela);
    l.Define(QStringLiteral("CM_TAR_IFA"),
             TaxaCartao(sTipo, Dinheiro::Centavos(r.value(QStringLiteral("CM_VAL_PGT"))), Dinheiro::Centavos(r.value(QStringLiteral("CM_VAL_CARD")))));
    // Only an instalment with a filled CM_NOS_NUM gets this code: payment 812 becomes "812-1".
    if (!r.value(QStringLiteral("CM_NOS_NUM")).toString().trimmed().isEmpty())
        l.Define(QStringLiteral("CM_COD_PARC"), QStringLiteral("%1-1").arg(iCodPgt));
    // These four are set to -1 whatever the older row holds; none of them is read from it.
    for (const char* c : {"CM_COD_CXA", "CM_COD_FUN", "CM_COD_USR_CLI", "CM_COD_DIA_CAIXA"})
        l.Define(QString::fromLatin1(c), -1);
    // A copied instalment goes in as "S", where the planned receipt that AjustaCarteira inserts
    // has "N".
    l.Define(QStringLiteral("CM_PRO_CES"), QStringLiteral("S"));
    return l;
}

int TManutCarteira::AjustaCarteira(const Progresso& progresso)
{
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    TPagamentosVenda pagamentos(m_p);
    const QString prv = Codigo(TFormaPagamento::Previsto);
    const QString statusCarteira = Codigo(TStatusDocumento::Carteira);
    int escritas = 0;

    struct TFatura {
        int iCod = 0;
        QVariant cli, emissao;
        // Cents as integers, so the equality tests further down are exact.
        qint64 acr = 0, des = 0, sub = 0, tot = 0;
        // An amount in cents cannot tell a null column from 0, so this flag makes an invoice with
        // a null total be recalculated even when the right total is 0.
        bool bTotaisNulos = false;
    };
    QList<TFatura> faturas;
    {
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_COD_FATURA, CM_COD_CLI, CM_DAT_EMI, CM_TOT_ACR, CM_TOT_DES, CM_SUB_TOT, "
                                                   "CM_TOT_TAL FROM TAB_FATURA WHERE CM_NOM_CLI = ? ORDER BY CM_COD_FATURA"),
                                    {nomeCarteira()});
        while (q.next())
            faturas << TFatura{q.value(0).toInt(), q.value(1), q.value(2), Dinheiro::Centavos(q.value(3)), Dinheiro::Centavos(q.value(4)),
                               Dinheiro::Centavos(q.value(5)), Dinheiro::Centavos(q.value(6)), q.value(5).isNull() || q.value(6).isNull()};
    }
    const int total = faturas.size();
    passoCarteira(progresso, 0, total);
    int feitas = 0;
    for (const TFatura& f : faturas) {
        // What the customer paid on account: every payment but the planned ones.
        const qint64 pago = Dinheiro::Centavos(Sql::Primeiro(db,
                                                   QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                                                                  "AND CM_TIP_PGT IS DISTINCT FROM ?"),
                                                   {f.iCod, prv}));
        // The items in key order take the payment in turn; the first covered in part stays, and
        // from there on an item of any value leaves (one of 0 stays while nothing is owed).
        struct TItem {
            int iCod;
            QString sTipo;
            int iOs, iVnd;
            qint64 valor;
        };
        // The items are read to the end before any is judged, because the loop below deletes from
        // the same table.
        QList<TItem> itens;
        {
            QSqlQuery q = Sql::Consulta(db,
                                        QStringLiteral("SELECT CM_COD_ITEM_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_VALOR_DOC "
                                                       "FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ? ORDER BY CM_COD_ITEM_FATURA"),
                                        {f.iCod});
            while (q.next())
                itens << TItem{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toInt(), q.value(3).toInt(),
                               Dinheiro::Centavos(q.value(4))};
        }
        // With 100.00 paid and items of 60.00, 70.00 and 30.00, the first is covered and leaves
        // 40.00, the second is covered in part and stays, and the third leaves the invoice. That
        // makes sub 130.00, the full value of the items kept, not the part of it that was paid.
        qint64 resto = pago, sub = 0;
        for (const TItem& i : itens) {
            if (resto >= i.valor) {
                resto -= i.valor;
                sub += i.valor;
                continue;
            }
            if (resto > 0) {
                resto = 0;
                sub += i.valor;
                continue;
            }
            // Not covered: it leaves the invoice, and the document waits in the customer's
            // portfolio again (set once it is out of the invoice, whose removal would put it
            // back "EM ABERTO").
            escritas += ExecutaComando(db, QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_ITEM_FATURA = ?"), {i.iCod});
            // The item's type decides which table holds the document and which of the two codes is
            // its key. An item of another type leaves the invoice with no status to set. A
            // document already in the portfolio status is neither written nor counted.
            if (i.sTipo == QLatin1String("OS"))
                escritas += ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ? "
                                                              "AND CM_STA_TUS IS DISTINCT FROM ?"),
                                           {StatusGravavel(statusCarteira), i.iOs, statusCarteira});
            else if (i.sTipo == QLatin1String("VENDA"))
                escritas += ExecutaComando(db, QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ? "
                                                              "AND CM_STA_TUS IS DISTINCT FROM ?"),
                                           {StatusGravavel(statusCarteira), i.iVnd, statusCarteira});
        }
        // The totals by the invoices' rule, written only when they change.
        const qint64 tot = sub + f.acr - f.des;
        // The sums here only decide whether to write; TotaisFatura::Recalcula is what sets the
        // totals. If its rule changes, this one must follow, or invoices would be rewritten on
        // each run or left as they were.
        if (f.bTotaisNulos || sub != f.sub || tot != f.tot) {
            TotaisFatura::Recalcula(m_p, f.iCod);
            ++escritas;
        }
        // The open rest as one planned receipt; one already there with that value and the
        // invoice's date stays as it is.
        const qint64 falta = tot - pago;
        QList<std::pair<qint64, QVariant>> previstos;
        {
            QSqlQuery q = Sql::Consulta(db,
                                        QStringLiteral("SELECT CM_VAL_PGT, CM_BOM_PAR FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                                                       "AND CM_TIP_PGT = ?"),
                                        {f.iCod, prv});
            while (q.next())
                previstos << std::pair{Dinheiro::Centavos(q.value(0)), q.value(1)};
        }
        // Two receipts that add up to the open value do not pass: it must be a single one, due on
        // the invoice's date. Only the dates are compared, so a time of day makes no difference.
        const bool bPrevistoCerto = falta > 0 ? (previstos.size() == 1 && previstos.first().first == falta
                                                 && previstos.first().second.toDate() == f.emissao.toDate())
                                              : previstos.isEmpty();
        if (!bPrevistoCerto) {
            if (!previstos.isEmpty()) {
                // All planned receipts go, and at most one is put back, which also settles
                // duplicates. The number counted is the one read above.
                pagamentos.ApagaPrevistosDaFatura(f.iCod, false);
                escritas += int(previstos.size());
            }
            if (falta > 0) {
                // The planned type keeps this row out of the paid sum on the next run. Its value
                // and CM_BOM_PAR are the two things the test above looks at, so the next run finds
                // it right and leaves it.
                pagamentos.Insere({{QStringLiteral("CM_TIP_PGT"), prv},
                                   {QStringLiteral("CM_VAL_PGT"), TCentavos::DeCentavos(falta).ParaColuna()},
                                   {QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
                                   {QStringLiteral("CM_COD_FATURA"), f.iCod},
                                   {QStringLiteral("CM_COD_CLI"), f.cli},
                                   {QStringLiteral("CM_LAN_FLX"), QStringLiteral("N")},
                                   {QStringLiteral("CM_BAX_PGT"), QStringLiteral("N")},
                                   {QStringLiteral("CM_PRO_CES"), QStringLiteral("N")},
                                   {QStringLiteral("CM_DAT_PGT"), f.emissao},
                                   {QStringLiteral("CM_DAT_LMB"), f.emissao},
                                   {QStringLiteral("CM_BOM_PAR"), f.emissao},
                                   {QStringLiteral("CM_COD_CXA"), -1},
                                   {QStringLiteral("CM_COD_BCO"), -1},
                                   {QStringLiteral("CM_COD_DIA_CAIXA"), -1}});
                ++escritas;
            }
        }
        passoCarteira(progresso, ++feitas, total);
    }
    // Items an older program marked for removal and left behind.
    escritas += ExecutaComando(db, QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_TIP_DOC = ?"), {QStringLiteral("APAG")});
    uow.Confirma();
    return escritas;
}

int TManutCarteira::PgtDplNaoMigrados(const Progresso& progresso, const Recalcula& recalcula)
{
    const QSqlDatabase db = m_p.DBAUTO();
    // Tested before the unit of work opens, as both passes depend on this table.
    if (!Sql::ExisteTabela(db, QStringLiteral("TAB_AUX_CARTEIRA")))
        throw TErroBanco(QString::fromUtf8("A tabela auxiliar das carteiras não existe neste banco de dados."));
    TUnitOfWork uow(db);
    TPagamentosVenda pagamentos(m_p);
    int escritas = 0;

    QList<int> clientes;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT DISTINCT CM_COD_CLI FROM TAB_PGT_DPL WHERE CM_COD_CLI IS NOT NULL "
                                                       "ORDER BY CM_COD_CLI"));
        while (q.next())
            clientes << q.value(0).toInt();
    }
    // Two steps are foreseen for each customer, but the second pass runs over its own list, so the
    // count may miss the total: 10 customers make 20 steps, and with 4 listed it stops at 14.
    const int total = 2 * int(clientes.size());
    int feitos = 0;
    passoCarteira(progresso, 0, total);
    // First pass: a portfolio invoice for each customer who has none, and the customer listed.
    for (int cli : clientes) {
        const bool bTem = Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_FATURA WHERE CM_COD_CLI = ? AND CM_NOM_CLI = ?"),
                                        {cli, nomeCarteira()})
                              .toInt()
            > 0;
        // Only a customer whose invoice is made here is added to the list. One who already had an
        // invoice takes part in the second pass only if the list holds him from before.
        if (!bTem) {
            const int iCod = m_p.Incrementa(QStringLiteral("TAB_FATURA"), QStringLiteral("CM_COD_FATURA"));
            if (iCod < 1)
                throw TErroBanco(QString::fromUtf8("Não foi possível salvar o registro. Tente novamente."));
            // The new invoice starts with every amount at zero; its payments arrive in the second
            // pass.
            const QVariant zero = TCentavos().ParaColuna();
            ExecutaComando(db,
                           QStringLiteral("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_NUM_ERO, CM_DAT_EMI, "
                                          "CM_STA_TUS, CM_NOM_CLI, CM_TOT_ACR, CM_TOT_DES, CM_SUB_TOT, CM_TOT_TAL, CM_TOT_PGO, "
                                          "CM_DIV_REST, CM_TROCO_DIN) VALUES (?, ?, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {iCod, cli, m_p.Generator(QStringLiteral("GEN_NUM_FATURA")), m_p.DataServidor(),
                            QString::fromLatin1(kFaturaEmitida), nomeCarteira(), zero, zero, zero, zero, zero, zero, zero});
            ExecutaComando(db, QStringLiteral("INSERT INTO TAB_AUX_CARTEIRA (CM_COD_CLI, CM_AJUSTADO) VALUES (?, ?)"),
                           {cli, QStringLiteral("N")});
            escritas += 2;
        }
        passoCarteira(progresso, ++feitos, total);
    }
    // Second pass: the instalments of each customer listed and not yet copied.
    QList<int> listados;
    {
        // Read after the first pass, so that it takes in the customers just added by this same
        // unit. A null mark counts as not yet copied.
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT DISTINCT CM_COD_CLI FROM TAB_AUX_CARTEIRA WHERE CM_AJUSTADO "
                                                       "IS DISTINCT FROM ? ORDER BY CM_COD_CLI"),
                                    {QStringLiteral("S")});
        while (q.next())
            listados << q.value(0).toInt();
    }
    for (int cli : listados) {
        // When a customer has several portfolio invoices, the one with the lowest key receives all
        // his payments.
        const QVariant fatura = Sql::Primeiro(db,
                                              QStringLiteral("SELECT FIRST 1 CM_COD_FATURA FROM TAB_FATURA WHERE CM_COD_CLI = ? "
                                                             "AND CM_NOM_CLI = ? ORDER BY CM_COD_FATURA"),
                                              {cli, nomeCarteira()});
        // One listed customer without an invoice stops the job for all of them, the first pass
        // included.
        if (!fatura.isValid())
            throw TErroBanco(QString::fromUtf8("O cliente %1 está na lista das carteiras mas não tem fatura de carteira.").arg(cli));
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT * FROM TAB_PGT_DPL WHERE CM_COD_CLI = ? ORDER BY CM_COD_PGT_DPL"),
                                    {cli});
        while (q.next()) {
            const int iCodPgt = pagamentos.NovaChave();
            pagamentos.Insere(CopiaParcela(q.record(), iCodPgt, fatura));
            ++escritas;
        }
        // The mark stands in the same unit as the copies, so both are kept or neither is. Without
        // it, the next run would insert the same instalments again.
        escritas += ExecutaComando(db, QStringLiteral("UPDATE TAB_AUX_CARTEIRA SET CM_AJUSTADO = ? WHERE CM_COD_CLI = ?"),
                                   {QStringLiteral("S"), cli});
        passoCarteira(progresso, ++feitos, total);
    }
    // Brings the progress to its end, whatever number of steps the second pass took.
    passoCarteira(progresso, total, total);
    // The recalculation of the portfolios listed reads what this unit wrote.
    if (!listados.isEmpty()) {
        // The function passed by the caller comes before the installed hook; with neither, the
        // step is skipped. It runs before the confirmation, so an exception from it leaves the
        // copies and marks unconfirmed too.
        if (recalcula)
            recalcula();
        else if (RecalculoDosListados())
            RecalculoDosListados()(m_p);
    }
    uow.Confirma();
    return escritas;
}
