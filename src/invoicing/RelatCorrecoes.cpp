#include "invoicing/RelatCorrecoes.h"

#include "core/FormaPagamento.h"
#include "core/TipoMovimentoCaixa.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>

TRelatCorrecoes::TRelatCorrecoes(TDMPrincipal& principal) : m_p(principal) {}

QString TRelatCorrecoes::TipoPgt(const QString& sTipo)
{
    static const QList<QPair<QString, QString>> textos = {
        {Codigo(TFormaPagamento::Previsto), s("PREVISTO")},           {Codigo(TFormaPagamento::Dinheiro), s("DINHEIRO")},
        {Codigo(TFormaPagamento::Cartao), s("CARTÃO")},             {Codigo(TFormaPagamento::Cheque), s("CHEQUE")},
        {Codigo(TFormaPagamento::Boleto), s("BOLETO")},             {Codigo(TFormaPagamento::Deposito), s("DEP. DOC. TED.")},
        {Codigo(TTipoMovimentoCaixa::Troco), s("TROCO")},
        {Codigo(TTipoMovimentoCaixa::SangriaDinheiro), s("SANGRIA - DINHEIRO")},
        {Codigo(TTipoMovimentoCaixa::SangriaCartao), s("SANGRIA - CARTÃO")},
        {Codigo(TTipoMovimentoCaixa::SangriaCheque), s("SANGRIA - CHEQUE")},
        {Codigo(TTipoMovimentoCaixa::SangriaBoleto), s("SANGRIA - BOLETO")},
        {Codigo(TTipoMovimentoCaixa::Suprimento), s("SUPRIMENTO")},
    };
    const QString t = sTipo.trimmed();
    for (const auto& p : textos)
        if (p.first == t)
            return p.second;
    return {};
}

QList<TLinhaCorrecao> TRelatCorrecoes::Filtra(int iCodCxa, const QDate& ini, const QDate& fim)
{
    // The register is a bound number; nothing typed enters the statement.
    QString sql = QStringLiteral("SELECT C.CM_COD_CORRECAO, C.CM_DAT_COR, C.CM_COD_CXA, X.CM_DES_CXA, C.CM_TIP_PGT, "
                                 "C.CM_DES_CRI, C.CM_COD_USR, U.CM_NOM_USR, C.CM_VAL_PGT "
                                 "FROM TAB_CORRECOES_CAIXA C "
                                 "LEFT JOIN TAB_CAD_CXA X ON X.CM_COD_CXA = C.CM_COD_CXA "
                                 "LEFT JOIN TAB_CAD_USR U ON U.CM_COD_USR = C.CM_COD_USR AND C.CM_COD_USR > 0 WHERE ");
    QVariantList valores;
    if (iCodCxa > 0) {
        sql += QStringLiteral("C.CM_COD_CXA = ? ");
        valores << iCodCxa;
    } else {
        sql += QStringLiteral("C.CM_COD_CXA > 0 ");
    }
    sql += QStringLiteral("AND CAST(C.CM_DAT_COR AS DATE) BETWEEN ? AND ? ORDER BY C.CM_COD_CORRECAO DESC");
    valores << ini << fim;
    QList<TLinhaCorrecao> linhas;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    while (q.next()) {
        TLinhaCorrecao l;
        l.iCodigo = q.value(0).toInt();
        l.data = q.value(1).toDateTime();
        l.iCodCxa = q.value(2).toInt();
        l.sCaixa = q.value(3).toString().left(50);
        l.sTipoPgt = TipoPgt(q.value(4).toString());
        l.sDescricao = q.value(5).toString();
        l.sFeitoPor = q.value(7).isNull() ? QStringLiteral("---") : q.value(7).toString().left(50);
        l.iValor = TCentavos::DeColuna(q.value(8)); // null is 0
        linhas << l;
    }
    return linhas;
}
