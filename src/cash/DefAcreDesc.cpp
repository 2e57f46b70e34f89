#include "cash/DefAcreDesc.h"

#include "shell/modulo/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QVariant>

#include <cmath>

namespace {
// Whole cents of a value given in cents, a half away from zero; the nudge takes in the binary
// error of a decimal typed as a double (10,005 is 10,00499... as a double).
qint64 centavosDefAcreDesc(long double centavos)
{
    const long double ajuste = centavos < 0 ? -1e-6L : 1e-6L;
    return static_cast<qint64>(std::llround(centavos + ajuste));
}
} // namespace

bool TDefAcreDesc::MudaPercentual(const QString& sTexto) { return muda(sTexto, true); }
bool TDefAcreDesc::MudaValor(const QString& sTexto) { return muda(sTexto, false); }

bool TDefAcreDesc::muda(const QString& sTexto, bool bPercentual)
{
    dInformado = 0;
    if (sTexto.trimmed().isEmpty())
        return true;
    double v = 0;
    if (!Texto::LeNumero(sTexto, v) || !std::isfinite(v)) {
        m_p.Mensagens().Aviso(s("Valor do ") + sTipo + s(" ") + s("inválido. Digite novamente."), kAviso);
        return false;
    }
    const long double centavos = bPercentual ? static_cast<long double>(qRound64(dTotal * 100)) * v / 100.0L
                                             : static_cast<long double>(v) * 100.0L;
    dInformado = static_cast<double>(centavosDefAcreDesc(centavos)) / 100.0;
    return true;
}

void TDefAcreDesc::Aplica() { m_p.dValorInformado = dInformado; }
