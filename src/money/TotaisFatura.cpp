/*
 * Holds an invoice's row and works its two totals out again from its items, on the caller's
 * connection. Prende comes before the items change and Recalcula after, so the sums are taken with
 * the row held.
 */
#include "money/TotaisFatura.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

void TotaisFatura::Prende(TDMPrincipal& principal, int iCodFatura)
{
    TUnitOfWork::Exige(principal.DBAUTO(), "TotaisFatura::Prende");
    // Setting the key to itself alters no value but makes the engine take the row; a count other
    // than 1 means no such invoice.
    if (ExecutaComando(principal.DBAUTO(),
                       QStringLiteral("UPDATE TAB_FATURA SET CM_COD_FATURA = CM_COD_FATURA WHERE CM_COD_FATURA = ?"),
                       {iCodFatura}) != 1)
        throw TErroBanco(s("A fatura não foi encontrada. Ela pode ter sido cancelada em outro computador."));
}

void TotaisFatura::Recalcula(TDMPrincipal& principal, int iCodFatura)
{
    // Items of 100.00 and 50.00, surcharge 10.00 and a null discount give 150.00 and 160.00; with
    // no items the sum is 0, not null.
    ExecutaComando(principal.DBAUTO(),
                   QStringLiteral("UPDATE TAB_FATURA F SET "
                                  "CM_SUB_TOT = (SELECT COALESCE(SUM(I.CM_VALOR_DOC), 0) FROM TAB_ITENS_FATURA I "
                                  "WHERE I.CM_COD_FATURA = F.CM_COD_FATURA), "
                                  "CM_TOT_TAL = (SELECT COALESCE(SUM(I.CM_VALOR_DOC), 0) FROM TAB_ITENS_FATURA I "
                                  "WHERE I.CM_COD_FATURA = F.CM_COD_FATURA) + COALESCE(F.CM_TOT_ACR, 0) - "
                                  "COALESCE(F.CM_TOT_DES, 0) "
                                  "WHERE F.CM_COD_FATURA = ?"),
                   {iCodFatura});
}
