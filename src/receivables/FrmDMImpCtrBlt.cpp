/*
 * Supplies the slip-specific part of a receivables printout whose rows, shared header and output
 * come from TFrmDMImpCtrRecebimentos. The base calls completaLinha once for each row as it reads
 * the list, and parametros once after setting the shared texts. The text fields and flags must
 * therefore be filled before a preview or PDF is requested.
 */
#include "receivables/FrmDMImpCtrBlt.h"

#include "core/Dinheiro.h"
#include "reports/Relatorio.h"

#include <QDateTime>
#include <QSqlRecord>

TFrmDMImpCtrBlt::TFrmDMImpCtrBlt(TDMPrincipal& principal) : TFrmDMImpCtrRecebimentos(principal, QStringLiteral("ImpCtrBlt")) {}

void TFrmDMImpCtrBlt::parametros(TRelatorio& r)
{
    r.DefineParametro(QStringLiteral("lblBancoConta"), sBancoConta);
    r.DefineParametro(QStringLiteral("lblNossoNum"), sNossoNum);
    r.DefineParametro(QStringLiteral("lblNBoleto"), sNBoleto);
    r.DefineParametro(QStringLiteral("lblTotalPago"), sTotalPago);
    r.DefineParametro(QStringLiteral("lblTotTarifado"), sTotalTarifado);
    r.DefineParametro(QStringLiteral("lblCreditado"), sCreditado);
    // A box gets an "X" or an empty text, so the parameter is defined in both cases.
    r.DefineParametro(QStringLiteral("lblXManual"), bManual ? QStringLiteral("X") : QString());
    r.DefineParametro(QStringLiteral("lblXEmit"), bEmit ? QStringLiteral("X") : QString());
}

void TFrmDMImpCtrBlt::completaLinha(const QSqlRecord& registro, QVariantMap& linha)
{
    // A null payment date becomes an empty text, because an invalid QDateTime formats to an empty
    // string.
    linha.insert(QStringLiteral("DATA"), registro.value(QStringLiteral("CM_DAT_PGT")).toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    // The subtraction is done in whole cents and converted only at the end, which avoids
    // floating-point residue: 100.00 paid less a fee of 2.35 is 10000 - 235 = 9765 cents, or
    // 97.65.
    linha.insert(QStringLiteral("Creditado"), (TCentavos::DeCentavos(TCentavos::DeColuna(registro.value(QStringLiteral("CM_VAL_PGO"))).Centavos() -
                                                                     TCentavos::DeColuna(registro.value(QStringLiteral("CM_TAR_BLT"))).Centavos()))
                                                  .Reais());
}
