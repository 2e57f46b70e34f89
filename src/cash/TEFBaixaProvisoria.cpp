// Placeholders of the booking half of the TEF driver (RegistraTEF, TransacoesPendentes and the
// instalments), which lives in TEFRegistro.cpp. Weak, so that file's definitions take their
// place when both are in the build; delete this file once TEFRegistro.cpp is there.
#include "cash/TEF.h"

__attribute__((weak)) void TFrmTEF::RegistraTEF(int, int, int, int) {}
__attribute__((weak)) void TFrmTEF::TransacoesPendentes() {}
__attribute__((weak)) void TFrmTEF::CalcParcelas(int iParcelas, double dValor)
{
    // Cut to the cent, the rest on the last instalment.
    iNumParcelas = iParcelas < 1 ? 1 : iParcelas;
    dParc = static_cast<qint64>(dValor * 100 / iNumParcelas) / 100.0;
    dUltParc = dValor - dParc * (iNumParcelas - 1);
}
__attribute__((weak)) QDateTime TFrmTEF::RetornaDataParcela(const QString&, const QDate& Data, int)
{
    return QDateTime(Data, QTime());
}
