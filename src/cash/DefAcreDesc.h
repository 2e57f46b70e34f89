#pragma once
// The surcharge and discount prompt ("INFORME", TFrmDefAcreDesc): an amount typed in "R$", or a
// percentage in "%" of the total it refers to (dTotal); the field changed last decides, the two
// never update each other. The amount is worked out in whole cents, a half cent away from zero
// (10% of 123,45 is 12,35), so what is shown is what the money column stores. A text that is no
// number: "Valor do <sTipo> inválido. Digite novamente." and that field back at 0. "Aplicar"
// leaves the amount in the main module's dValorInformado; closing without it leaves the
// caller's -1. The prompt sets no limit: a discount above the total comes back as typed.
//
// AcreDesc::DefineNaFatura is the invoice's "+" of "Acréscimos" (screen right 165) and of
// "Descontos" (164): the prompt over the invoice's total, and the new amount replacing the old
// one with the totals worked out again, one unit of work.
#include <QString>

class QWidget;
class TDMPrincipal;

class TDefAcreDesc {
public:
    explicit TDefAcreDesc(TDMPrincipal& principal) : m_p(principal) {}
    double dTotal = 0;
    QString sTipo;       // "acréscimo", "desconto": the word of the refusal
    double dInformado = 0;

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

namespace AcreDesc {

inline constexpr int kTelaDesconto = 164;
inline constexpr int kTelaAcrescimo = 165;

// The invoice's surcharge (bDesconto false) or discount through the prompt over `janela`. True
// when the amount was replaced; false when the right was refused or the prompt closed without
// "Aplicar". Throws TErroBanco.
bool DefineNaFatura(TDMPrincipal& principal, QWidget* janela, int iCodFatura, bool bDesconto);
// The amount itself, replacing the old one, and the totals: one unit of work. Throws TErroBanco.
void GravaNaFatura(TDMPrincipal& principal, int iCodFatura, bool bDesconto, double dValor);

} // namespace AcreDesc
