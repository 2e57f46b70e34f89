/*
 * Turns a filter of register, period and one movement kind into SELECTs over TAB_MOV_CXA, returned
 * as an open query for the rows or as cents for the totals. The SQL text and its list of values
 * grow side by side: each helper appends its values as it writes its "?" marks, so the order of
 * the helper calls is the order of the binding. Lista and Totais share the period helper and the
 * kind condition, the latter with a flag that picks the list's or the total's codes. Besides the
 * queries there are fixed tables for the window: kinds, sort titles, row colours and the legend.
 */
#include "cash/CtrCxa.h"

#include "core/FormaPagamento.h"
#include "core/TipoMovimentoCaixa.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QStringList>

namespace {

// "M.CM_TIP_MOV IN (?, ?)", the codes added to the values in their order.
QString emCtrCxa(const QStringList& codigos, QVariantList& valores)
{
    // The list must not be empty: it would give "IN ()", which standard SQL doesn't accept. The
    // callers here pass at least one code.
    QStringList r;
    for (const QString& c : codigos) {
        r << QStringLiteral("?");
        valores << c;
    }
    return QStringLiteral("M.CM_TIP_MOV IN (") + r.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The list's condition and the "Selecionado" one of each kind; they differ for "Carteira" and
// "Estornos" (and both leave DEO out under "Todos").
QString condicaoCtrCxa(TCtrCxa::TTipo tipo, bool bSelecionado, QVariantList& valores)
{
    using T = TCtrCxa::TTipo;
    using M = TTipoMovimentoCaixa;
    switch (tipo) {
    case T::Todos:
        valores << Codigo(M::DescontoOrcamento);
        // Without the COALESCE a movement with a null kind would be dropped, as NULL <> ? is never
        // true.
        return QStringLiteral("COALESCE(M.CM_TIP_MOV, '') <> ?");
    case T::Dinheiro: return emCtrCxa({Codigo(TFormaPagamento::Dinheiro)}, valores);
    case T::Cartao: return emCtrCxa({Codigo(TFormaPagamento::Cartao)}, valores);
    case T::Cheque: return emCtrCxa({Codigo(TFormaPagamento::Cheque)}, valores);
    case T::Carteira: return emCtrCxa({bSelecionado ? Codigo(M::Carteira) : Codigo(TFormaPagamento::Duplicata)}, valores);
    case T::Descontos: return emCtrCxa({Codigo(M::Desconto)}, valores);
    case T::Sangrias:
        return emCtrCxa(bSelecionado ? Codigos({M::SangriaDinheiro, M::SangriaCheque, M::SangriaCartao})
                                     : Codigos({M::SangriaDinheiro, M::SangriaCheque, M::SangriaCartao, M::SangriaCarteira}),
                        valores);
    case T::Suprimento: return emCtrCxa({Codigo(M::Suprimento)}, valores);
    case T::Estornos:
        // The total adds EstornoBoleto, which the list doesn't show, so "Selecionado" can differ
        // from the sum of the visible rows.
        return emCtrCxa(bSelecionado ? Codigos({M::EstornoDinheiro, M::EstornoCheque, M::EstornoCartao, M::EstornoBoleto,
                                                M::EstornoCarteira})
                                     : Codigos({M::EstornoDinheiro, M::EstornoCheque, M::EstornoCartao, M::EstornoCarteira}),
                        valores);
    case T::Boleto: return emCtrCxa({Codigo(TFormaPagamento::Boleto)}, valores);
    }
    // Reached only by a value outside the enum: it matches no row, so the list is empty and the
    // selected total 0.
    return QStringLiteral("1 = 0");
}

// The last day counts in full, as the upper bound is the next midnight, exclusive: 1 to 31 March
// gives >= 1 March 00:00 and < 1 April 00:00, so 31 March 23:59:59 is in. The filter's dates start
// out invalid, so the caller must set both.
void periodoCtrCxa(const TCtrCxa::TFiltro& f, QStringList& onde, QVariantList& valores)
{
    // Any code below 1 adds no condition and so means every register, not just -1.
    if (f.iCodCxa > 0) {
        onde << QStringLiteral("M.CM_COD_CXA = ?");
        valores << f.iCodCxa;
    }
    onde << QStringLiteral("M.CM_DAT_MOV >= ? AND M.CM_DAT_MOV < ?");
    valores << QDateTime(f.dIni, QTime(0, 0)) << QDateTime(f.dFim.addDays(1), QTime(0, 0));
}

} // namespace

TCtrCxa::TCtrCxa(TDMPrincipal& principal) : m_p(principal) {}

QList<QPair<TCtrCxa::TTipo, QString>> TCtrCxa::Tipos()
{
    // A kind added to the enum needs an entry here and a case in condicaoCtrCxa, or it ends in the
    // condition that matches nothing.
    return {{TTipo::Todos, s("Todos")},           {TTipo::Dinheiro, s("Dinheiro")}, {TTipo::Cartao, s("Cartão")},
            {TTipo::Cheque, s("Cheque")},         {TTipo::Carteira, s("Carteira")}, {TTipo::Descontos, s("Descontos")},
            {TTipo::Sangrias, s("Sangrias")},     {TTipo::Suprimento, s("Suprimento")}, {TTipo::Estornos, s("Estornos")},
            {TTipo::Boleto, s("Boleto")}};
}

// The match is exact, accents included: a title reworded in the window but not here falls to the
// date order without an error.
TCtrCxa::TOrdem TCtrCxa::OrdemDoTitulo(const QString& sTitulo)
{
    if (sTitulo == s("Caixa"))
        return TOrdem::Caixa;
    if (sTitulo == s("Origem"))
        return TOrdem::Origem;
    if (sTitulo == s("Usuário(Login)"))
        return TOrdem::Login;
    if (sTitulo == s("Valor"))
        return TOrdem::Valor;
    if (sTitulo == s("Tipo"))
        return TOrdem::Tipo;
    return TOrdem::Data;
}

TCtrCxa::TConsulta TCtrCxa::Lista(const TFiltro& f)
{
    TConsulta c;
    // The kind goes first in both the text and the values. For Cheque on register 3 the values are
    // the cheque code, 3, the start and the end.
    QStringList onde{condicaoCtrCxa(f.tipo, false, c.valores)};
    periodoCtrCxa(f, onde, c.valores);
    // The LEFT JOIN keeps a movement whose register has no row in TAB_CAD_CXA; its CAIXA is then
    // null.
    c.sSql = QStringLiteral("SELECT M.*, X.CM_DES_CXA AS CAIXA FROM TAB_MOV_CXA M "
                            "LEFT JOIN TAB_CAD_CXA X ON X.CM_COD_CXA = M.CM_COD_CXA WHERE ")
             + onde.join(QStringLiteral(" AND "));
    // A column name can't be bound as a value, hence one fixed text per order. Rows with equal
    // values come in no set order.
    switch (f.ordem) {
    case TOrdem::Nenhuma: break;
    case TOrdem::Caixa: c.sSql += QStringLiteral(" ORDER BY M.CM_COD_CXA"); break;
    case TOrdem::Data: c.sSql += QStringLiteral(" ORDER BY M.CM_DAT_MOV"); break;
    case TOrdem::Origem: c.sSql += QStringLiteral(" ORDER BY M.CM_ORI_MOV"); break;
    case TOrdem::Login: c.sSql += QStringLiteral(" ORDER BY M.CM_LOG_IN"); break;
    case TOrdem::Valor: c.sSql += QStringLiteral(" ORDER BY M.CM_VAL_MOV"); break;
    case TOrdem::Tipo: c.sSql += QStringLiteral(" ORDER BY M.CM_TIP_MOV"); break;
    }
    return c;
}

QSqlQuery TCtrCxa::AbreLista(const TFiltro& f)
{
    const TConsulta c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

// Makes three conditional sums in one pass, and a row may count in more than one: under the
// Dinheiro filter a cash movement of 10.00 adds 1000 cents to both iSelecionado and iEntradas. The
// kind filter affects iSelecionado alone.
TCtrCxa::TTotais TCtrCxa::Totais(const TFiltro& f)
{
    QStringList onde;
    // The codes of the sums come first, as their "?" stand before the period's.
    QVariantList valores;
    const QString selecionado = condicaoCtrCxa(f.tipo, true, valores);
    const QString entradas = emCtrCxa(QStringList{Codigo(TFormaPagamento::Cartao), Codigo(TFormaPagamento::Cheque),
                                                  Codigo(TFormaPagamento::Dinheiro), Codigo(TTipoMovimentoCaixa::Suprimento)},
                                      valores);
    const QString saidas = emCtrCxa(Codigos({TTipoMovimentoCaixa::Desconto, TTipoMovimentoCaixa::EstornoDinheiro,
                                             TTipoMovimentoCaixa::EstornoCartao, TTipoMovimentoCaixa::EstornoCheque,
                                             TTipoMovimentoCaixa::SangriaDinheiro, TTipoMovimentoCaixa::SangriaCartao,
                                             TTipoMovimentoCaixa::SangriaCheque, TTipoMovimentoCaixa::Troco}),
                                    valores);
    periodoCtrCxa(f, onde, valores);
    // SUM over no rows is null; the outer COALESCE makes an empty period 0.
    const auto soma = [](const QString& cond) {
        return QStringLiteral("COALESCE(SUM(CASE WHEN ") + cond + QStringLiteral(" THEN M.CM_VAL_MOV ELSE 0 END), 0)");
    };
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT ") + soma(selecionado) + QStringLiteral(", ") + soma(entradas)
                                    + QStringLiteral(", ") + soma(saidas) + QStringLiteral(" FROM TAB_MOV_CXA M WHERE ")
                                    + onde.join(QStringLiteral(" AND ")),
                                valores);
    TTotais t;
    if (q.next()) {
        t.iSelecionado = Dinheiro::Centavos(q.value(0));
        t.iEntradas = Dinheiro::Centavos(q.value(1));
        t.iSaidas = Dinheiro::Centavos(q.value(2));
    }
    return t;
}

QList<QPair<int, QString>> TCtrCxa::Caixas()
{
    QList<QPair<int, QString>> r;
    // A register with a null CM_AUTOMATICO counts as not automatic and is offered.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_CXA, CM_DES_CXA FROM TAB_CAD_CXA "
                                                             "WHERE COALESCE(CM_AUTOMATICO, 'N') <> 'S' ORDER BY CM_COD_CXA"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

TCtrCxa::TCor TCtrCxa::Cor(const QString& sOrigem, const QString& sTipo)
{
    const QString origem = sOrigem.trimmed();
    // The tests don't return early, so the last match wins: a discount from a counter sale turns
    // blue first, then red.
    TCor cor = TCor::Padrao;
    if (origem == QLatin1String("ESTORNO"))
        cor = TCor::Vermelho;
    if (origem == s("VENDA BALCÃO"))
        cor = TCor::Azul;
    if (sTipo.trimmed() == Codigo(TTipoMovimentoCaixa::Desconto))
        cor = TCor::Vermelho;
    return cor;
}

QString TCtrCxa::Legenda()
{
    // Fixed text, not built from the codes: a new code must be added by hand.
    return s("BLT - BOLETO / CAR – CARTÃO / CHQ – CHQUE / DBL - ESTORNO EM BOLETO / DCA - ESTORNO CARTÃO / DCH - ESTORNO EM "
             "CHEQUE / DCS - ESTORNO EM CARTEIRA / DDI - ESTORNO EM DINHEIRO / DEO - DESCONTO NO ORÇAMENTO / DES - DESCONTO / DIN "
             "- DINHEIRO / DPL – CARTEIRA / FCXA - FECHAMENTO DE CAIXA / REF - SUPRIMENTO / SCAR - SANGRIA EM CARTÃO / SCH - "
             "SANGRIA EM CHEQUE / SDIN - SANGRIA EM DINHEIRO ");
}
