#include "statistics/RelatFin.h"

#include "context/DMPrincipal.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QSqlQuery>

namespace RelatFin {

namespace {

TFormaPagamento formaRelatFin(TLista l)
{
    switch (l) {
    case TLista::Card:
    case TLista::SCard:
        return TFormaPagamento::Cartao;
    case TLista::Chq:
    case TLista::SChq:
        return TFormaPagamento::Cheque;
    case TLista::Blt:
    case TLista::SBlt:
        return TFormaPagamento::Boleto;
    case TLista::Dep:
    case TLista::SDep:
        return TFormaPagamento::Deposito;
    case TLista::Vale:
        return TFormaPagamento::Vale;
    default:
        return TFormaPagamento::Dinheiro;
    }
}

} // namespace

TListaRel Lista(TDMPrincipal& p, TLista lista, bool bRecebimentos, const QDate& de, const QDate& ate, bool bNumero)
{
    TListaRel r;
    QString sql;
    QVariantList v;
    const QString numero = bNumero ? s("(SELECT NUMEROS FROM NUMEROS_OS_VENDA(F.CM_COD_FATURA))") : s("CAST(F.CM_NUM_ERO AS VARCHAR(1000))");
    if (lista == TLista::Cart) {
        sql = s("SELECT CM_COD_VND, CM_VAL_TOT, CAST(CM_NUM_ORC AS VARCHAR(1000)), CAST(CM_DAT_VND AS DATE), CAST(NULL AS DATE), "
                "CM_NOM_CLI, CAST('VENDA' AS VARCHAR(5)) FROM TAB_VND_BAL WHERE CM_STA_TUS = ? AND CM_DAT_ENV_CARTEIRA BETWEEN ? AND ? "
                "UNION ALL SELECT CM_COD_OS, CM_VAL_TOT, CAST(CM_NUM_OS AS VARCHAR(1000)), CM_DAT_SAI, CAST(NULL AS DATE), CM_NOM_CLI, "
                "CAST('OS' AS VARCHAR(5)) FROM TAB_CAD_OS WHERE CM_STA_TUS = ? AND CM_DAT_ENV_CARTEIRA BETWEEN ? AND ?");
        const QString carteira = Codigo(TStatusDocumento::Carteira);
        v << carteira << de << ate << carteira << de << ate;
    } else if (lista == TLista::Troco) {
        sql = s("SELECT T.CM_COD_TROCO, T.CM_VALOR, ") + numero
              + s(", T.CM_DATA, T.CM_DATA, 'TROCO EM DINHEIRO', '' FROM TAB_TROCO T JOIN TAB_FATURA F ON F.CM_COD_FATURA = "
                  "T.CM_COD_FATURA WHERE T.CM_DATA BETWEEN ? AND ?");
        v << de << ate;
    } else {
        // The launch moment as a day: from the first day's start to before the next day after
        // the last.
        const bool bBomPara = bRecebimentos && lista != TLista::Din && lista != TLista::Vale;
        QString cond = s("P.CM_TIP_PGT = ?");
        v << Codigo(formaRelatFin(lista));
        if (bBomPara) {
            cond += s(" AND P.CM_BOM_PAR BETWEEN ? AND ?");
            v << de << ate;
        } else {
            cond += s(" AND P.CM_DAT_PGT >= ? AND P.CM_DAT_PGT < ?");
            v << QDateTime(de, QTime(0, 0)) << QDateTime(ate.addDays(1), QTime(0, 0));
        }
        const bool bBaixado = bRecebimentos && lista != TLista::Din
                              && (lista == TLista::Card || lista == TLista::Chq || lista == TLista::Blt || lista == TLista::Dep
                                  || lista == TLista::Vale);
        const bool bAberto = lista == TLista::SCard || lista == TLista::SChq || lista == TLista::SBlt || lista == TLista::SDep;
        if (bBaixado)
            cond += s(" AND P.CM_BAX_PGT = 'S'");
        else if (bAberto)
            cond += s(" AND P.CM_BAX_PGT = 'N'");
        sql = s("SELECT P.CM_COD_PGT, P.CM_VAL_PGT, ") + numero
              + s(", CAST(P.CM_DAT_PGT AS DATE), P.CM_BOM_PAR, CASE WHEN P.CM_COD_CLI IN (1, -1) OR C.CM_COD_CLI IS NULL THEN "
                  "F.CM_NOM_CLI ELSE C.CM_RAZ_SOC END, '' FROM TAB_PGT_VND P JOIN TAB_FATURA F ON F.CM_COD_FATURA = P.CM_COD_FATURA "
                  "LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = CASE WHEN P.CM_COD_CLI = -1 THEN 1 ELSE P.CM_COD_CLI END WHERE ")
              + cond + s(" ORDER BY P.CM_COD_PGT");
    }
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, v);
    while (q.next()) {
        TLinha l;
        l.iCod = q.value(0).toInt();
        l.valor = TCentavos::DeColuna(q.value(1));
        l.sNumero = q.value(2).toString();
        l.dataPgt = q.value(3).toDate();
        l.bomPara = q.value(4).toDate();
        l.sCliente = q.value(5).toString().trimmed();
        l.sTipo = q.value(6).toString().trimmed();
        r.total += l.valor;
        r.linhas << l;
    }
    return r;
}

QString Titulo(TLista l)
{
    switch (l) {
    case TLista::Din:
        return s("DINHEIRO");
    case TLista::Card:
        return s("CARTÃO");
    case TLista::Chq:
        return s("CHEQUE");
    case TLista::Blt:
        return s("BOLETO");
    case TLista::Dep:
        return s("DEP. DOC. TED.");
    case TLista::Vale:
        return s("VALE COMPRA");
    case TLista::Cart:
        return s("LANÇADOS EM CARTEIRA");
    case TLista::Troco:
        return s("TROCO");
    case TLista::SCard:
        return s("CARTÃO SEM BAIXA");
    case TLista::SChq:
        return s("CHEQUE SEM BAIXA");
    case TLista::SBlt:
        return s("BOLETO SEM BAIXA");
    case TLista::SDep:
        return s("DEP. DOC. TED. SEM BAIXA");
    }
    return {};
}

QString TextoPeriodo(const QDate& de, const QDate& ate)
{
    if (de == ate)
        return s("Na data: ") + de.toString(s("dd/MM/yyyy"));
    return s("Período: ") + de.toString(s("dd/MM/yyyy")) + s(" até ") + ate.toString(s("dd/MM/yyyy"));
}

} // namespace RelatFin
