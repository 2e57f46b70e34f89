/*
 * Lists, details and deletes the stock requests in TAB_SOLI_ESTOQUE, which belong to a line of an
 * order or of a sale. A line is identified by CM_COD_OS, CM_COD_VND and CM_COD_PK together; the
 * list returns them as COD_OS, COD_VND and CHAVE, the three keys the history and the deletion
 * take.
 */
#include "purchasing/CtrSolicitacoesEstoque.h"

#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

QList<QVariantMap> CtrSolicitacoes::Lista(TDMPrincipal& principal, const TFiltro& f)
{
    // One row per line, origin type and number; the newest request of the line gives its status.
    const QString sNovo = s("(SELECT FIRST 1 X.%1 FROM TAB_SOLI_ESTOQUE X WHERE X.CM_COD_PK = L.CHAVE AND X.CM_TIP_ORIG = L.TIPO "
                            "AND X.CM_NUM_ORIG = L.NUMERO AND X.CM_COD_OS = L.COD_OS AND X.CM_COD_VND = L.COD_VND "
                            "ORDER BY X.CM_COD_SOLI_ESTOQUE DESC)");
    // The innermost query joins the lines with their requests, and DISTINCT folds a line requested
    // three times into one row. The next level adds SITUACAO and DATA, and the outer one exists so
    // that WHERE can use those names.
    QString sql =
        s("SELECT * FROM (SELECT L.*, ") + sNovo.arg(s("CM_TIPO")) + s(" AS SITUACAO, ") + sNovo.arg(s("CM_DATA"))
        + s(" AS DATA FROM ("
            "SELECT DISTINCT P.CM_COD_POS AS CHAVE, S.CM_TIP_ORIG AS TIPO, S.CM_NUM_ORIG AS NUMERO, P.CM_QTD_POS AS QTD, "
            "P.CM_COD_PEC AS CODIGO, P.CM_DES_PEC AS DESCRICAO, S.CM_COD_OS AS COD_OS, S.CM_COD_VND AS COD_VND "
            "FROM TAB_PEC_OS P JOIN TAB_SOLI_ESTOQUE S ON S.CM_COD_OS = P.CM_COD_OS AND S.CM_COD_PK = P.CM_COD_POS "
            "UNION "
            "SELECT DISTINCT I.CM_COD_ITE_VND, S.CM_TIP_ORIG, S.CM_NUM_ORIG, I.CM_QTD_ITE, I.CM_COD_ITE, I.CM_DES_ITE, "
            "S.CM_COD_OS, S.CM_COD_VND "
            "FROM TAB_ITE_VND I JOIN TAB_SOLI_ESTOQUE S ON S.CM_COD_VND = I.CM_COD_VND AND S.CM_COD_PK = I.CM_COD_ITE_VND"
            ") L) R WHERE 1 = 1");
    QVariantList v;
    if (!f.sSituacao.isEmpty()) {
        sql += s(" AND R.SITUACAO = ?");
        v << f.sSituacao;
    }
    if (!f.bIgnorarPeriodo) {
        // Tests the newest request only: a line requested on the 5th and again on the 20th is not
        // found for the 1st to the 10th.
        sql += s(" AND R.DATA BETWEEN ? AND ?");
        v << f.de << f.ate;
    }
    if (!f.sNumero.trimmed().isEmpty()) {
        // The number is compared as text, so typing 12 also finds 120 and 312.
        sql += s(" AND CAST(R.NUMERO AS VARCHAR(20)) LIKE ") + FiltroLike::kParametro + FiltroLike::kEscape;
        v << FiltroLike::Contem(f.sNumero.trimmed());
    }
    sql += s(" ORDER BY R.DATA DESC, R.NUMERO, R.CHAVE");
    return Sql::Linhas(principal.DBAUTO(), sql, v);
}

QList<QVariantMap> CtrSolicitacoes::Historico(TDMPrincipal& principal, int iCodOS, int iCodVnd, int iCodPk)
{
    // Ascending by key, so the last row is the request that gives Lista its status.
    return Sql::Linhas(principal.DBAUTO(),
                       s("SELECT CM_DATA, CM_TIPO, CM_USR_POR, CM_USR_PARA FROM TAB_SOLI_ESTOQUE "
                         "WHERE CM_COD_OS = ? AND CM_COD_VND = ? AND CM_COD_PK = ? ORDER BY CM_COD_SOLI_ESTOQUE"),
                       {iCodOS, iCodVnd, iCodPk});
}

int CtrSolicitacoes::Apaga(TDMPrincipal& principal, int iCodOS, int iCodVnd, int iCodPk)
{
    // Removes the line's whole history, after which Lista no longer shows it, because its joins
    // need at least one request.
    return ExecutaComando(principal.DBAUTO(), s("DELETE FROM TAB_SOLI_ESTOQUE WHERE CM_COD_OS = ? AND CM_COD_VND = ? AND CM_COD_PK = ?"),
                          {iCodOS, iCodVnd, iCodPk});
}
