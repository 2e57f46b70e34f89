#include "invoicing/DefAcreDesc.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QVariant>

#include <cmath>

bool TDefAcreDesc::MudaPercentual(const QString& sTexto) { return muda(sTexto, true); }
bool TDefAcreDesc::MudaValor(const QString& sTexto) { return muda(sTexto, false); }

bool TDefAcreDesc::muda(const QString& sTexto, bool bPercentual)
{
    dInformado = TCentavos();
    if (sTexto.trimmed().isEmpty())
        return true;
    double v = 0;
    if (!Texto::LeNumero(sTexto, v) || !std::isfinite(v)) {
        m_p.Mensagens().Aviso(s("Valor do ") + sTipo + s(" ") + s("inválido. Digite novamente."), kAviso);
        return false;
    }
    dInformado = bPercentual ? dTotal.Percentual(v) : TCentavos::DeReais(v);
    return true;
}

void TDefAcreDesc::Aplica() { m_p.dValorInformado = dInformado.Reais(); }
