#pragma once
// The control lists' actions on the current document that open the event windows or print and
// mail it: the cancellation, the correction letter (NF-e list), the number voiding, the DANFE
// printed or saved as PDF, the mail to the recipient's, the company's or a typed address.
class IListaCtrNF;

class TAcoesCtrNF {
public:
    explicit TAcoesCtrNF(IListaCtrNF& lista) : m_lista(lista) {}

    void BtnCancelarClick();
    void CartadeCorreo1Click();
    void BtnInutClick();
    void BtnImprimirDanfeClick();
    // The DANFE (NF-e) or the NFC-e of the current document printed, without checks or question.
    void NovoImprimeDanfe();
    void BtnPreValidaClick();
    void Paraemailspeddodestinatario2Click();
    void Paraemailcadastrodaempresa2Click();
    void Paraoutroemailinformarmanualmente1Click();

private:
    IListaCtrNF& m_lista;
};
