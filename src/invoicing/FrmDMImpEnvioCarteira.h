#pragma once
// "Envio para Carteira" on an ink printer: the header picture and company, the customer (name and
// CPF or CNPJ with their labels by kind of person), the representative when one signs, the debt
// paragraph and the signature lines with the date of emission (report ImpEnvioCarteira, one pass per
// company row). The caller fills the receipt and prints.
#include "invoicing/EnvioCarteira.h"
#include "reports/DadosRelatorio.h"

#include <QString>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpEnvioCarteira {
public:
    explicit TFrmDMImpEnvioCarteira(TDMPrincipal& principal);
    ~TFrmDMImpEnvioCarteira();

    TReciboCarteira recibo;
    int iQtdcopias = 1;

    // The report with its rows and texts, ready for any output (null when the layout cannot be
    // read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview set to iQtdcopias copies (1 when below 1), printed from
    // there. Throws TErroImpressora when the report cannot be laid out.
    void Imprimir();
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_principal;
    QString m_erro;
};
