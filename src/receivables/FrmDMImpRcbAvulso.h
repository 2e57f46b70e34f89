#pragma once
// The print module of a loose receipt: the report ReciboAvulso with the receipt, the company and
// the money, card and cheque payments of the invoice that received it, each kind in its own list.
//
//   TFrmDMImpRcbAvulso m(principal);
//   m.iCodRec = iCod;
//   if (m.CarregaInfo()) m.Imprimir();   // the print preview
//
// The payments are those the receipt's invoice holds (CM_COD_FATURA), as the payments tab lists
// them: payments are never stored under the receipt's own number.
#include <QString>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpRcbAvulso {
public:
    explicit TFrmDMImpRcbAvulso(TDMPrincipal& principal);
    ~TFrmDMImpRcbAvulso();

    int iCodRec = -1;

    // Reads the receipt and the company row; false when there is no receipt.
    bool CarregaInfo();
    // The report ready for any output; null when it cannot be laid out (Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview. Throws TErroImpressora when it cannot be laid out.
    void Imprimir();
    QString Erro() const { return m_erro; }

private:
    struct TDados;
    TDMPrincipal& m_p;
    std::unique_ptr<TDados> m_d;
    QString m_erro;
};
