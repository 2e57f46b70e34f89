#pragma once
// The surcharge and discount prompt ("INFORME", TFrmDefAcreDesc): an amount typed in "R$", or a
// percentage in "%" of the total it refers to (dTotal); the field changed last decides, the two
// never update each other. The amount is worked out in whole cents, a half cent away from zero
// (10% of 123,45 is 12,35), so what is shown is what the money column stores. A text that is no
// number: "Valor do <sTipo> inválido. Digite novamente." and that field back at 0. "Aplicar"
// leaves the amount in the main module's dValorInformado; closing without it leaves the
// caller's -1. The prompt sets no limit: a discount above the total comes back as typed.
//
// The invoice's "+" of "Acréscimos" (screen right 165) and "Descontos" (164) is TFatura's
// Acrescimo/Desconto: one path for the form and for receiving.
#include "core/Dinheiro.h"

#include <QString>

class QWidget;
class TDMPrincipal;

class TDefAcreDesc {
public:
    explicit TDefAcreDesc(TDMPrincipal& principal) : m_p(principal) {}
    TCentavos dTotal;
    QString sTipo;       // "acréscimo", "desconto": the word of the refusal
    TCentavos dInformado;

    // The text of the percentage or of the amount field as it changed; false after the refusal
    // (the window then puts that field back at "0,00").
    bool MudaPercentual(const QString& sTexto);
    bool MudaValor(const QString& sTexto);
    // "Aplicar": the amount into dValorInformado.
    void Aplica();

private:
    bool muda(const QString& sTexto, bool bPercentual);
    TDMPrincipal& m_p;
};
