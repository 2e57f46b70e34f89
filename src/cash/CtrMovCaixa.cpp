/*
 * Lists and sums the movements of TAB_MOVIMENTO_CAIXA, and leads from one movement to its invoice
 * and the invoice's items. The filter's ticks become codes through two helpers, one for entries
 * and one for outflows, which feed both the list's condition and the two sums, while a third adds
 * register and period to either statement. Values are bound by position, so they must be appended
 * in the order in which their marks stand in the final text. Normaliza has to run on a filter
 * before Lista, which can't handle one with nothing ticked. FaturaDoMovimento yields the invoice
 * code that Fatura and ItensFatura take.
 */
#include "cash/CtrMovCaixa.h"

#include "core/FormaPagamento.h"
#include "core/TipoMovimentoCaixa.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QStringList>

namespace {

struct TTipoCtrMovCaixa {
    QString codigo;
    const char* texto;
};

// Searched by Movimento for a row's label. The texts are UTF-8 bytes and must be decoded as such,
// or "CARTÃO" loses its accent.
const TTipoCtrMovCaixa kTiposCtrMovCaixa[] = {
    {Codigo(TFormaPagamento::Dinheiro), "DINHEIRO"},
    {Codigo(TFormaPagamento::Cartao), "CARTÃO"},
    {Codigo(TFormaPagamento::Cheque), "CHEQUE"},
    {Codigo(TFormaPagamento::Boleto), "BOLETO"},
    {Codigo(TFormaPagamento::Deposito), "DEP. DOC. TED."},
    {Codigo(TTipoMovimentoCaixa::Suprimento), "SUPRIMENTO"},
    {Codigo(TTipoMovimentoCaixa::Troco), "TROCO"},
    {Codigo(TTipoMovimentoCaixa::SangriaDinheiro), "SANGRIA - DINHEIRO"},
    {Codigo(TTipoMovimentoCaixa::SangriaCartao), "SANGRIA - CARTÃO"},
    {Codigo(TTipoMovimentoCaixa::SangriaCheque), "SANGRIA - CHEQUE"},
    {Codigo(TTipoMovimentoCaixa::SangriaBoleto), "SANGRIA - BOLETO"},
    {Codigo(TFormaPagamento::Previsto), "PREVISTO"},
};

// The codes of the ticked boxes, entries and outflows apart.
QStringList entradasCtrMovCaixa(const TFiltroMovCaixa& f)
{
    // A new kind of tick needs a place here or in saidasCtrMovCaixa, and in both tests of
    // Normaliza; otherwise it is neither summed nor listed by itself.
    QStringList r;
    if (f.bDin)
        r << Codigo(TFormaPagamento::Dinheiro);
    if (f.bCard)
        r << Codigo(TFormaPagamento::Cartao);
    if (f.bChq)
        r << Codigo(TFormaPagamento::Cheque);
    if (f.bBlt)
        r << Codigo(TFormaPagamento::Boleto);
    if (f.bSupri)
        r << Codigo(TTipoMovimentoCaixa::Suprimento);
    if (f.bDep)
        r << Codigo(TFormaPagamento::Deposito);
    return r;
}

QStringList saidasCtrMovCaixa(const TFiltroMovCaixa& f)
{
    QStringList r;
    if (f.bTroco)
        r << Codigo(TTipoMovimentoCaixa::Troco);
    // One tick covers four withdrawal codes, so change and withdrawals together give five marks.
    if (f.bSangria)
        r << Codigos({TTipoMovimentoCaixa::SangriaDinheiro, TTipoMovimentoCaixa::SangriaCartao, TTipoMovimentoCaixa::SangriaCheque,
                      TTipoMovimentoCaixa::SangriaBoleto});
    return r;
}

// "CM_TIPO IN (?, ?)", the codes added to the values in their order.
QString emCtrMovCaixa(const QStringList& codigos, QVariantList& valores)
{
    // An empty list would give "CM_TIPO IN ()", not valid in standard SQL. Totais tests for that
    // before calling; Lista relies on Normaliza.
    QStringList r;
    for (const QString& c : codigos) {
        r << QStringLiteral("?");
        valores << c;
    }
    return QStringLiteral("CM_TIPO IN (") + r.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Register and period, the conditions the list and the totals share. The period is the pickers'
// whole days, as timestamps so that the date index serves.
void condicoesCtrMovCaixa(const TFiltroMovCaixa& f, QStringList& onde, QVariantList& valores)
{
    if (f.iCodCxa > 0) {
        onde << QStringLiteral("CM_COD_CXA = ?");
        valores << f.iCodCxa;
    }
    // With bSemPeriodo set the dates aren't read and may be invalid; otherwise both must be set.
    // The same day in both pickers gives that one whole day, from its midnight to the next.
    if (!f.bSemPeriodo) {
        onde << QStringLiteral("CM_DATA >= ? AND CM_DATA < ?");
        valores << QDateTime(f.dIni, QTime(0, 0)) << QDateTime(f.dFim.addDays(1), QTime(0, 0));
    }
}

QString ondeCtrMovCaixa(const QStringList& onde)
{
    // With every register and no period there may be no condition at all, and then the WHERE must
    // go too.
    return onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
}

} // namespace

TCtrMovCaixa::TCtrMovCaixa(TDMPrincipal& principal) : m_p(principal) {}

// Brings bTodos into line with the eight ticks and returns true when it changed f. All eight
// ticked turns bTodos on; none ticked shows the notice and turns everything on; a partial choice
// stays as it is. When bTodos is already on, nothing is checked, so the ticks may then hold any
// mix.
bool TCtrMovCaixa::Normaliza(TFiltroMovCaixa& f)
{
    const bool todos8 = f.bDin && f.bCard && f.bChq && f.bBlt && f.bTroco && f.bSangria && f.bSupri && f.bDep;
    const bool nenhum8 = !f.bDin && !f.bCard && !f.bChq && !f.bBlt && !f.bTroco && !f.bSangria && !f.bSupri && !f.bDep;
    if (!f.bTodos && todos8) {
        f.bTodos = true;
        return true;
    }
    if (!f.bTodos && nenhum8) {
        m_p.Mensagens().Informacao(s("É necessário selecionar alguma opção de FILTRO."), kAviso);
        f.bTodos = f.bDin = f.bCard = f.bChq = f.bBlt = f.bTroco = f.bSangria = f.bSupri = f.bDep = true;
        return true;
    }
    return false;
}

TCtrMovCaixa::TConsulta TCtrMovCaixa::Lista(const TFiltroMovCaixa& f)
{
    TConsulta c;
    QStringList onde;
    condicoesCtrMovCaixa(f, onde, c.valores);
    if (!f.bTodos) {
        // Here the kinds' marks come last, the reverse of Totais. For register 2 with only cash
        // and change ticked, the values are 2, the start, the end, the cash code and the change
        // code. Under bTodos no kind is tested, so kinds without a tick, such as Previsto, are
        // listed as well.
        const QStringList tipos = entradasCtrMovCaixa(f) + saidasCtrMovCaixa(f);
        onde << QLatin1Char('(') + emCtrMovCaixa(tipos, c.valores) + QLatin1Char(')');
    }
    // The newest come first; the movement code settles the order of rows with the same timestamp.
    c.sSql = QStringLiteral("SELECT * FROM TAB_MOVIMENTO_CAIXA") + ondeCtrMovCaixa(onde)
             + QStringLiteral(" ORDER BY CM_DATA DESC, CM_COD_MOV_CXA DESC");
    return c;
}

QSqlQuery TCtrMovCaixa::AbreLista(const TFiltroMovCaixa& f)
{
    const TConsulta c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

// Goes by the eight ticks alone and never reads bTodos, so a kind without a tick of its own, such
// as Previsto, is in neither sum even when the list shows it.
TTotaisMovCaixa TCtrMovCaixa::Totais(const TFiltroMovCaixa& f)
{
    TTotaisMovCaixa t;
    const QStringList entradas = entradasCtrMovCaixa(f);
    const QStringList saidas = saidasCtrMovCaixa(f);
    // Nothing ticked gives zeros without a query. It also ensures that at least one SUM is in the
    // statement below: with two plain 0 columns it would return a row per movement instead of a
    // single one.
    if (entradas.isEmpty() && saidas.isEmpty())
        return t;
    QStringList onde;
    // The codes of the sums come first, as their "?" stand before the conditions'.
    QVariantList valores;
    // Both sums in one pass over the period, in cents (the column is exact to the cent); a kind
    // outside the ticked ones adds 0 to both.
    const QString entra = entradas.isEmpty() ? QStringLiteral("0")
                                             : QStringLiteral("SUM(CASE WHEN ") + emCtrMovCaixa(entradas, valores)
                                                   + QStringLiteral(" THEN CM_VALOR ELSE 0 END)");
    // A side with no ticks becomes the constant 0 and appends no values, which keeps the marks and
    // values in step.
    const QString sai = saidas.isEmpty() ? QStringLiteral("0")
                                         : QStringLiteral("SUM(CASE WHEN ") + emCtrMovCaixa(saidas, valores)
                                               + QStringLiteral(" THEN CM_VALOR ELSE 0 END)");
    condicoesCtrMovCaixa(f, onde, valores);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT COALESCE(") + entra + QStringLiteral(", 0), COALESCE(")
                                    + sai + QStringLiteral(", 0) FROM TAB_MOVIMENTO_CAIXA")
                                    + ondeCtrMovCaixa(onde),
                                valores);
    if (q.next()) {
        t.iEntradas = TCentavos::DeColuna(q.value(0));
        t.iSaidas = TCentavos::DeColuna(q.value(1));
    }
    return t;
}

QString TCtrMovCaixa::Movimento(const QString& sTipo)
{
    // Trimmed so that a code padded with blanks still matches; an unknown code gives an empty
    // text.
    const QString t = sTipo.trimmed();
    for (const TTipoCtrMovCaixa& k : kTiposCtrMovCaixa)
        if (t == k.codigo)
            return QString::fromUtf8(k.texto);
    return QString();
}

QString TCtrMovCaixa::NomeCaixa(int iCodCxa)
{
    // -1 is the choice of all registers, not a register's code, so there is no description to look
    // up.
    if (iCodCxa == -1)
        return QStringLiteral("TODOS");
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {iCodCxa})
        .toString()
        .trimmed();
}

// A change movement carries its invoice code itself, taken as given without a query; any other
// kind finds it through its payment. False, after the notice, means that the payment doesn't
// exist. A payment with a null invoice still returns true with iFatura -1, so the caller must
// check the code as well as the result.
bool TCtrMovCaixa::FaturaDoMovimento(const QString& sTipo, int iCodFatura, int iCodPgt, int& iFatura)
{
    iFatura = -1;
    if (sTipo.trimmed() == Codigo(TTipoMovimentoCaixa::Troco)) {
        iFatura = iCodFatura;
        return true;
    }
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FATURA FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {iCodPgt});
    if (!q.next()) {
        m_p.Mensagens().Informacao(s("Esse movimento não possui uma fatura."), kAviso);
        return false;
    }
    iFatura = q.value(0).isNull() ? -1 : q.value(0).toInt();
    return true;
}

QList<TFaturaMovCaixa> TCtrMovCaixa::Fatura(int iCodFatura)
{
    QList<TFaturaMovCaixa> r;
    // Columns are read by position, so the SELECT and the indexes below must change together: 4 is
    // the name on the invoice, 6 the one in the customer table. The LEFT JOIN keeps an invoice
    // whose customer has no row there; with a code of 2 or more its name is then empty.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT F.CM_COD_FATURA, F.CM_NUM_ERO, F.CM_DAT_EMI, "
                                               "COALESCE(F.CM_TOT_TAL, 0), F.CM_NOM_CLI, F.CM_COD_CLI, "
                                               "C.CM_RAZ_SOC FROM TAB_FATURA F "
                                               "LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = F.CM_COD_CLI WHERE F.CM_COD_FATURA = ?"),
                                {iCodFatura});
    while (q.next()) {
        TFaturaMovCaixa f;
        f.iCodFatura = q.value(0).toInt();
        f.vNumero = q.value(1);
        f.dData = q.value(2).toDate();
        f.iTotal = TCentavos::DeColuna(q.value(3));
        // A walk-in customer (code below 2) keeps the invoice's own name.
        f.sNomeCli = (q.value(5).isNull() || q.value(5).toInt() < 2) ? q.value(4).toString() : q.value(6).toString();
        r << f;
    }
    return r;
}

QList<TItemFaturaMovCaixa> TCtrMovCaixa::ItensFatura(int iCodFatura)
{
    QList<TItemFaturaMovCaixa> r;
    // The descending type puts VENDA first, then RECIBO, OS, FRANQUIA and AVULSO. Each item except
    // AVULSO may need a further query for its details, so an invoice of 20 items can take 21, the
    // inner ones run while this one is still being read.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_TIP_DOC, COALESCE(CM_VALOR_DOC, 0), CM_COD_OS, "
                                               "CM_COD_VND, CM_COD_REC_AVU, CM_DES_CRI FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ? "
                                               "ORDER BY CM_TIP_DOC DESC, CM_COD_OS, CM_COD_VND"),
                                {iCodFatura});
    // A null date gives an empty text, so the label before it stays with nothing after it.
    const auto data = [](const QVariant& v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); };
    while (q.next()) {
        TItemFaturaMovCaixa it;
        it.sTipoDoc = q.value(0).toString().trimmed();
        it.iValor = TCentavos::DeColuna(q.value(1));
        const QString tipo = it.sTipoDoc;
        if (tipo == QLatin1String("OS") || tipo == QLatin1String("FRANQUIA")) {
            // Both types look up the service order through CM_COD_OS; only the leading words
            // differ.
            QSqlQuery os = Sql::Consulta(m_p.DBAUTO(),
                                         QStringLiteral("SELECT CM_NUM_OS, CM_DAT_SAI, CM_VEC, CM_PLC_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                         {q.value(2)});
            if (os.next())
                it.sInfoAdicional = (tipo == QLatin1String("OS") ? s("Número:") : s("Franquia da OS Número:"))
                                    + os.value(0).toString() + QStringLiteral(" - Saída em:") + data(os.value(1))
                                    + QStringLiteral(" -") + os.value(2).toString() + QLatin1Char('/') + os.value(3).toString();
        } else if (tipo == QLatin1String("VENDA")) {
            QSqlQuery v = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NUM_ORC, CM_DAT_VND FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                        {q.value(3)});
            if (v.next())
                it.sInfoAdicional = s("Número:") + v.value(0).toString() + QStringLiteral(" - Data:") + data(v.value(1));
        } else if (tipo == QLatin1String("RECIBO")) {
            QSqlQuery rc = Sql::Consulta(m_p.DBAUTO(),
                                         QStringLiteral("SELECT CM_COD_REC, CM_DAT_REC, CM_RAZ_SOC FROM TAB_REC_IBO WHERE CM_COD_REC = ?"),
                                         {q.value(4)});
            if (rc.next())
                it.sInfoAdicional = s("Número:") + rc.value(0).toString() + QStringLiteral(" - Data:") + data(rc.value(1))
                                    + QStringLiteral(" - Cliente:") + rc.value(2).toString().left(60) + QStringLiteral("...");
        } else if (tipo == QLatin1String("AVULSO")) {
            it.sInfoAdicional = q.value(5).toString();
        }
        // Added whatever the lookup found: an item of another type, or one whose document is gone,
        // still appears with its value and an empty sInfoAdicional.
        r << it;
    }
    return r;
}

QString TCtrMovCaixa::FormataValor(TCentavos valor)
{
    return valor.Texto();
}
