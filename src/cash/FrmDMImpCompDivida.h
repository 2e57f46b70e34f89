#pragma once
// The debt voucher on an ink printer (report ImpCompDivida): the header picture, "COMPROVANTE DE
// DÍVIDA", the debtor's name and CPF as typed, the acknowledgement text, the signature line with
// the name under it and the issue date. Made for one print and freed after it.
#include <QString>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpCompDivida {
public:
    explicit TFrmDMImpCompDivida(TDMPrincipal& principal);
    ~TFrmDMImpCompDivida();

    QString sNome;
    QString sCPF;
    QString sTexto;
    int iQtdCop = 1; // 1 when below 1

    // The report with its texts (null when the layout cannot be read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview with iQtdCop copies. Throws TErroImpressora.
    void Imprimir();
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
