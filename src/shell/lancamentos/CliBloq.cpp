/*
 * Works out what a customer still owes and whether that debt blocks the customer. Regras turns two
 * settings rows, DEV and ABE, into lists of payment kinds and document statuses, and the condicao
 * functions turn those lists into FROM and WHERE clauses with their bound values. Totais and Lista
 * build on the same clauses, so the sums and the detailed rows follow the same conditions.
 * ClienteBloqueado then holds the totals against the two switches read by configuracao. No result
 * is kept between calls: rules, switches and the server's date are read again when a method needs
 * them.
 */
#include "shell/lancamentos/CliBloq.h"

#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "shell/modulo/DMPrincipal.h"
#include "core/Texto.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

namespace {

constexpr int kTelaDesbloquearCliente = 176;
constexpr int kClienteTodos = 1;
constexpr int kTamanhoReferencia = 250;

const QString kMarcado = QStringLiteral("S");
const QString kBaixado = QStringLiteral("S");
const QString kOrdem = QStringLiteral("OS");
const QString kVendaCliBloq = QStringLiteral("VENDA");
const QString kEmAbertoCliBloq = Codigo(TStatusDocumento::EmAberto);

// The kinds of payment that can count, in the order of the settings' columns.
struct TColunaTipo {
    // A column of TAB_CFG_SALDO_CLI; Regras reads it from the DEV row for overdue payments and
    // from the ABE row for open ones.
    const char* coluna;
    TFormaPagamento tipo;
};
constexpr TColunaTipo kTiposPagamento[] = {{"CM_PGT_BLT", TFormaPagamento::Boleto},
                                           {"CM_PGT_PRV", TFormaPagamento::Previsto},
                                           {"CM_PGT_DEP", TFormaPagamento::Deposito},
                                           {"CM_PGT_CHQ", TFormaPagamento::Cheque},
                                           {"CM_PGT_CAR", TFormaPagamento::Cartao}};

// A statement whose values are bound in the order its "?" appear.
struct TSql {
    QString texto;
    QVariantList valores;

    // Text and values must grow together: for each "?" in the piece, v carries one value, in the
    // same order. A "?" without its value would shift all the later bindings.
    void Adiciona(const QString& trecho, const QVariantList& v = {})
    {
        texto += trecho;
        valores += v;
    }
    // "(?, ?, ?)" over the list, its texts bound.
    void Lista(const QStringList& itens)
    {
        // One mark per item, so the texts never enter the SQL itself. An empty list would give
        // "()", which is no valid operand for IN, so Totais and Lista ask the rules' Tem...
        // methods before they build a condition.
        QStringList marcas;
        for (const QString& i : itens) {
            marcas << QStringLiteral("?");
            valores << i;
        }
        texto += QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Joins another statement's text and values at the same point, which keeps the marks and
    // values aligned as long as pieces are appended in reading order.
    void Anexa(const TSql& outro)
    {
        texto += outro.texto;
        valores += outro.valores;
    }
    // Prepares, binds by position and runs; a statement the database refuses to prepare ends in
    // TErroBanco with the driver's error. The query comes back executed but not yet on a row, so
    // the caller starts with next().
    QSqlQuery Executa(const QSqlDatabase& db) const
    {
        QSqlQuery q(db);
        if (!q.prepare(texto))
            throw TErroBanco(q.lastError());
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ::Executa(q);
        return q;
    }
};

// The unsettled payments of the customer of the kinds, due before today (overdue) or from today
// on (open). A missing flag counts as not settled.
TSql condicaoPagamentos(int iCodCli, const QStringList& tipos, bool bAtrasados, const QDate& hoje)
{
    TSql s;
    s.Adiciona(QStringLiteral(" FROM TAB_PGT_VND WHERE CM_COD_CLI = ? AND CM_TIP_PGT IN "), {iCodCli});
    s.Lista(tipos);
    s.Adiciona(QStringLiteral(" AND COALESCE(CM_BAX_PGT, 'N') <> ?"), {kBaixado});
    // Today belongs to the open side: with hoje at 10 May, a payment due on 9 May is overdue and
    // one due on 10 May is open. A payment with no due date meets neither comparison and is
    // counted on neither side.
    s.Adiciona(bAtrasados ? QStringLiteral(" AND CM_BOM_PAR < ?") : QStringLiteral(" AND CM_BOM_PAR >= ?"), {hoje});
    return s;
}

// The unpaid service orders of the customer: those in one of the chosen statuses, or in the open
// status narrowed by the exit date. Call it only when at least one of these is chosen, or the
// parentheses stay empty and the SQL is invalid.
TSql condicaoOrdens(int iCodCli, const TCliBloq::TRegras& r)
{
    TSql s;
    // The parenthesis opened here holds the alternatives joined by OR. Without it the OR would
    // escape the customer and kind filters and bring in other customers' orders.
    s.Adiciona(QStringLiteral(" FROM TAB_CAD_OS WHERE CM_COD_CLI = ? AND CM_TIP = ? AND ("), {iCodCli, kOrdem});
    bool bPrimeiro = true;
    if (!r.sStatusOS.isEmpty()) {
        s.Adiciona(QStringLiteral("CM_STA_TUS IN "));
        s.Lista(r.sStatusOS);
        bPrimeiro = false;
    }
    if (r.bOSAbertoComSaida || r.bOSAbertoSemSaida) {
        // With Carteira chosen and only open orders that have an exit date, the text becomes
        // "CM_STA_TUS IN (?) OR (CM_STA_TUS = ? AND CM_DAT_SAI IS NOT NULL)". With both exit flags
        // set, no date test is added and every open order counts.
        s.Adiciona(bPrimeiro ? QStringLiteral("(CM_STA_TUS = ?") : QStringLiteral(" OR (CM_STA_TUS = ?"), {kEmAbertoCliBloq});
        if (!r.bOSAbertoSemSaida)
            s.Adiciona(QStringLiteral(" AND CM_DAT_SAI IS NOT NULL"));
        else if (!r.bOSAbertoComSaida)
            s.Adiciona(QStringLiteral(" AND CM_DAT_SAI IS NULL"));
        s.Adiciona(QStringLiteral(")"));
    }
    s.Adiciona(QStringLiteral(")"));
    return s;
}

// Sales have no exit date to test, so an open sale is just one more status in the list. The list
// must not be empty.
TSql condicaoVendas(int iCodCli, const TCliBloq::TRegras& r)
{
    TSql s;
    s.Adiciona(QStringLiteral(" FROM TAB_VND_BAL WHERE CM_COD_CLI = ? AND CM_TIPO = ? AND CM_STA_TUS IN "), {iCodCli, kVendaCliBloq});
    s.Lista(r.sStatusVenda);
    return s;
}

// What is left to pay of an order or a sale; a missing total or down payment counts as 0 rather
// than dropping the document from the sums.
const QString kSaldoDocumento = QStringLiteral("COALESCE(CM_VAL_TOT, 0) - COALESCE(CM_VAL_SINAL, 0)");

} // namespace

// Reads the settings into lists that can go straight into the SQL. The DEV row feeds only the
// overdue payment kinds; the ABE row feeds the open payment kinds, the orders and the sales. A
// missing row chooses nothing.
TCliBloq::TRegras TCliBloq::Regras()
{
    TRegras r;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT * FROM TAB_CFG_SALDO_CLI WHERE CM_TIPO = ? ORDER BY CM_COD_CFG_SALDO"));
    // Takes the first row of the kind, the one with the lowest CM_COD_CFG_SALDO, or an empty
    // record when there is none. The record is copied out before finish(), which closes the cursor
    // so that the same prepared statement can run for the next kind.
    const auto linha = [&q](const QString& sTipo) {
        q.addBindValue(sTipo);
        ::Executa(q);
        QSqlRecord rec;
        if (q.next())
            rec = q.record();
        q.finish();
        return rec;
    };
    // Only an "S" counts as marked, with surrounding blanks ignored; NULL, a lower-case "s" and a
    // missing row all count as not marked.
    const auto marcado = [](const QSqlRecord& rec, const char* coluna) {
        return !rec.isEmpty() && rec.value(QLatin1String(coluna)).toString().trimmed() == kMarcado;
    };
    const QSqlRecord dev = linha(QStringLiteral("DEV"));
    const QSqlRecord abe = linha(QStringLiteral("ABE"));
    for (const TColunaTipo& t : kTiposPagamento) {
        if (marcado(dev, t.coluna))
            r.sTiposAtrasados << Codigo(t.tipo);
        if (marcado(abe, t.coluna))
            r.sTiposAbertos << Codigo(t.tipo);
    }
    if (marcado(abe, "CM_OS_CAIXA"))
        r.sStatusOS << Codigo(TStatusDocumento::Caixa);
    if (marcado(abe, "CM_OS_CARTEIRA"))
        r.sStatusOS << Codigo(TStatusDocumento::Carteira);
    r.bOSAbertoComSaida = marcado(abe, "CM_OS_ABERTO_COM_SAIDA");
    r.bOSAbertoSemSaida = marcado(abe, "CM_OS_ABERTO_SEM_SAIDA");
    if (marcado(abe, "CM_VND_CAIXA"))
        r.sStatusVenda << Codigo(TStatusDocumento::Caixa);
    if (marcado(abe, "CM_VND_CARTEIRA"))
        r.sStatusVenda << Codigo(TStatusDocumento::Carteira);
    if (marcado(abe, "CM_VND_ABERTO"))
        r.sStatusVenda << kEmAbertoCliBloq;
    return r;
}

// Gets all the sums in one round trip: four sub-selects side by side in one row, in the fixed
// order overdue payments, open payments, orders, sales. Three of them add up to dEmAberto.
TCliBloq::TTotais TCliBloq::Totais(int iCodCli)
{
    const TRegras r = Regras();
    const QDate hoje = m_p.DataServidor();
    TSql s;
    s.Adiciona(QStringLiteral("SELECT "));
    // Text and values of a condition go in together, between the sub-select's opening and closing,
    // so the bindings follow the order of the four columns.
    const auto parte = [&s](const QString& soma, const TSql& condicao) {
        s.Adiciona(QStringLiteral("(SELECT SUM(") + soma + QLatin1Char(')'));
        s.Anexa(condicao);
        s.Adiciona(QStringLiteral(")"));
    };
    // Stands in for a sum whose rules choose nothing. The column has to stay, because the results
    // are read by position below, and the cast gives it a fixed numeric type.
    const QString kZero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    if (r.TemPagamentosAtrasados())
        parte(QStringLiteral("CM_VAL_PGT"), condicaoPagamentos(iCodCli, r.sTiposAtrasados, true, hoje));
    else
        s.Adiciona(kZero);
    s.Adiciona(QStringLiteral(", "));
    if (r.TemPagamentosAbertos())
        parte(QStringLiteral("CM_VAL_PGT"), condicaoPagamentos(iCodCli, r.sTiposAbertos, false, hoje));
    else
        s.Adiciona(kZero);
    s.Adiciona(QStringLiteral(", "));
    if (r.TemOrdens())
        parte(kSaldoDocumento, condicaoOrdens(iCodCli, r));
    else
        s.Adiciona(kZero);
    s.Adiciona(QStringLiteral(", "));
    if (r.TemVendas())
        parte(kSaldoDocumento, condicaoVendas(iCodCli, r));
    else
        s.Adiciona(kZero);
    // RDB$DATABASE is Firebird's system table with a single row, so the select gives exactly one
    // row of totals.
    s.Adiciona(QStringLiteral(" FROM RDB$DATABASE"));
    QSqlQuery q = s.Executa(m_p.DBAUTO());
    TTotais t;
    if (q.next()) {
        t.dAtrasado = TCentavos::DeColuna(q.value(0));
        // With 100.00 in open payments, an order of 500.00 with 200.00 paid down and no sales,
        // this gives 100.00 + 300.00 + 0 = 400.00.
        t.dEmAberto = TCentavos::DeColuna(q.value(1)) + TCentavos::DeColuna(q.value(2)) + TCentavos::DeColuna(q.value(3));
    }
    return t;
}

// Lists the rows behind the totals, as one UNION of up to four parts. Unlike Totais it also obeys
// the blocking switches: a side that is switched off gives no rows here though its total may be
// above zero.
QList<TCliBloq::TItem> TCliBloq::Lista(int iCodCli)
{
    const TRegras r = Regras();
    const TConfigBloqueio cfg = configuracao();
    const QDate hoje = m_p.DataServidor();
    // Every part gives the same columns: part, payment kind, number, vehicle, plate, date,
    // amount, key. UNION ALL keeps two equal payments as two rows, as the totals count them.
    QList<TSql> partes;
    // Payments have no document number, vehicle or plate, so those columns are typed NULLs that
    // match the other parts, and -1 takes the place of the key.
    const auto pagamentos = [&](TParte p, const QStringList& tipos, bool bAtrasados) {
        TSql s;
        s.Adiciona(QStringLiteral("SELECT %1, CM_TIP_PGT, CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(250)), "
                                  "CAST(NULL AS VARCHAR(15)), CM_BOM_PAR, CM_VAL_PGT, -1")
                       .arg(static_cast<int>(p)));
        s.Anexa(condicaoPagamentos(iCodCli, tipos, bAtrasados, hoje));
        partes << s;
    };
    if (cfg.bAtrasado && r.TemPagamentosAtrasados())
        pagamentos(TParte::PagamentoAtrasado, r.sTiposAtrasados, true);
    if (cfg.bAberto && r.TemPagamentosAbertos())
        pagamentos(TParte::PagamentoAberto, r.sTiposAbertos, false);
    if (cfg.bAberto && r.TemOrdens()) {
        TSql s;
        s.Adiciona(QStringLiteral("SELECT %1, CAST(NULL AS VARCHAR(10)), CM_NUM_OS, CM_VEC, CM_PLC_VEC, CM_DAT_ENT, ")
                       .arg(static_cast<int>(TParte::Ordem)) +
                   kSaldoDocumento + QStringLiteral(", CM_COD_OS"));
        s.Anexa(condicaoOrdens(iCodCli, r));
        partes << s;
    }
    if (cfg.bAberto && r.TemVendas()) {
        TSql s;
        s.Adiciona(QStringLiteral("SELECT %1, CAST(NULL AS VARCHAR(10)), CM_NUM_ORC, CAST(NULL AS VARCHAR(250)), "
                                  "CAST(NULL AS VARCHAR(15)), CAST(CM_DAT_VND AS DATE), ")
                       .arg(static_cast<int>(TParte::Venda)) +
                   kSaldoDocumento + QStringLiteral(", CM_COD_VND"));
        s.Anexa(condicaoVendas(iCodCli, r));
        partes << s;
    }
    QList<TItem> itens;
    // With no part there would be nothing before the ORDER BY, so the empty list is returned
    // without a query.
    if (partes.isEmpty())
        return itens;
    TSql s;
    for (int i = 0; i < partes.size(); ++i) {
        if (i > 0)
            s.Adiciona(QStringLiteral(" UNION ALL "));
        s.Anexa(partes[i]);
    }
    // Sorts by part, date and key, by column position. The first column is the numeric value of
    // TParte, so the order of that enum decides which group comes first.
    s.Adiciona(QStringLiteral(" ORDER BY 1, 6, 8"));
    QSqlQuery q = s.Executa(m_p.DBAUTO());
    while (q.next()) {
        TItem it;
        // Turns the number written by the SELECT of each part back into its TParte; the switch
        // below then reads only the columns that part fills.
        it.parte = static_cast<TParte>(q.value(0).toInt());
        it.sTipo = TextoTipo(it.parte);
        switch (it.parte) {
        case TParte::PagamentoAtrasado:
        case TParte::PagamentoAberto:
            it.sReferencia = DescricaoTipoPagamento(q.value(1).toString().trimmed());
            break;
        case TParte::Ordem:
            it.sReferencia = QStringLiteral("Nº:") + q.value(2).toString() + QStringLiteral(" - ") + q.value(3).toString() +
                             QStringLiteral(" - PLACA: ") + q.value(4).toString();
            break;
        case TParte::Venda:
            it.sReferencia = QStringLiteral("Nº:") + q.value(2).toString();
            break;
        }
        // The limit counts the whole text, prefix and plate included, so a long vehicle
        // description can push the plate off the end.
        it.sReferencia = it.sReferencia.left(kTamanhoReferencia);
        it.data = q.value(5).toDate();
        it.dValor = TCentavos::DeColuna(q.value(6));
        it.iChave = q.value(7).toInt();
        itens << it;
    }
    return itens;
}

// Opens the general settings before reading from their query. The two switches are independent:
// one lets overdue debt block, the other open debt.
TCliBloq::TConfigBloqueio TCliBloq::configuracao()
{
    m_p.AbreCfgGer();
    TConfigBloqueio c;
    c.bAtrasado = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_BLOQ_CLI")));
    c.bAberto = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_BLOQ_CLI_ABERTO")));
    return c;
}

// Tests from the cheapest to the dearest: the customer's own exemption, the switches, then the
// sums. Any positive amount on a side that is switched on blocks.
bool TCliBloq::ClienteBloqueado(int iCodCli)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_BLOQ_SALDO FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    q.addBindValue(iCodCli);
    ::Executa(q);
    // Only an explicit "N" exempts the customer. NULL, any other value or an unknown code goes on
    // to the general switches.
    if (q.next() && q.value(0).toString().trimmed() == QLatin1String("N"))
        return false;
    const TConfigBloqueio cfg = configuracao();
    if (!cfg.bAtrasado && !cfg.bAberto)
        return false;
    const TTotais t = Totais(iCodCli);
    if (cfg.bAtrasado && t.dAtrasado.Positivo())
        return true;
    return cfg.bAberto && t.dEmAberto.Positivo();
}

// Says whether there is overdue debt, not whether it blocks: neither the switches nor the
// customer's exemption are looked at.
bool TCliBloq::ClienteDevedor(int iCodCli)
{
    return Totais(iCodCli).dAtrasado.Positivo();
}

// Covers open payments, orders and sales together, again without regard to the switches or the
// exemption.
bool TCliBloq::ClienteEmAberto(int iCodCli)
{
    return Totais(iCodCli).dEmAberto.Positivo();
}

TCliBloq::TCliente TCliBloq::DadosCliente(int iCodCli)
{
    TCliente c;
    // This code stands for all customers, so it gets a fixed name and no database read. For an
    // unknown code neither name is filled in.
    if (iCodCli == kClienteTodos) {
        c.sRazaoSocial = c.sFantasia = QStringLiteral("TODOS");
        return c;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_RAZ_SOC, CM_FAN_TAS FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    q.addBindValue(iCodCli);
    ::Executa(q);
    if (q.next()) {
        c.sRazaoSocial = q.value(0).toString().toUpper();
        c.sFantasia = q.value(1).toString().toUpper();
    }
    return c;
}

// Grants the release by a flag on the main module, after the user's permission for this screen
// code is checked. ClienteBloqueado does not read the flag, so its answer stays the same after a
// release.
bool TCliBloq::Desbloquear()
{
    if (!m_p.TemAutorizacao(kTelaDesbloquearCliente))
        return false;
    m_p.bPermiteCliBloq = true;
    return true;
}

// Compares the code exactly, so it must come trimmed, as Lista passes it. An unknown code is
// returned as it is and so stays visible in the list.
QString TCliBloq::DescricaoTipoPagamento(const QString& sTipo)
{
    if (sTipo == Codigo(TFormaPagamento::Cartao))
        return QStringLiteral("CARTÃO");
    if (sTipo == Codigo(TFormaPagamento::Boleto))
        return QStringLiteral("BOLETO");
    if (sTipo == Codigo(TFormaPagamento::Cheque))
        return QStringLiteral("CHEQUE");
    if (sTipo == Codigo(TFormaPagamento::Deposito))
        return QStringLiteral("DEP. DOC. TED.");
    if (sTipo == Codigo(TFormaPagamento::Previsto))
        return QStringLiteral("PREVISTO");
    return sTipo;
}

// The labels are padded with blanks to the same 19 characters; a new one should keep that width.
QString TCliBloq::TextoTipo(TParte parte)
{
    switch (parte) {
    case TParte::PagamentoAtrasado:
        return QStringLiteral("PAGAMENTO ATRASADO ");
    case TParte::PagamentoAberto:
        return QStringLiteral("PAGAMENTO EM ABERTO");
    case TParte::Ordem:
        return QStringLiteral("ORDEM DE SERVIÇO   ");
    case TParte::Venda:
        return QStringLiteral("VENDA BALCÃO       ");
    }
    // Reached only by a value outside the enum, which a cast from an integer can produce.
    return QString();
}
