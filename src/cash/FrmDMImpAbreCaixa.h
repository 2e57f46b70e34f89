#pragma once
// "Abertura do Caixa" on an ink printer: the company's trade name over the register, the issue
// date and the opener's and signature lines, then "VALORES EM CAIXA" with the three amounts
// (report ImpAbreCaixa, one pass per company row). The caller fills the fields and prints.
#include "reports/DadosRelatorio.h"

#include <QString>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpAbreCaixa {
public:
    explicit TFrmDMImpAbreCaixa(TDMPrincipal& principal);
    ~TFrmDMImpAbreCaixa();

    QString sCaixa;
    QString sTotDin = QStringLiteral("0,00");
    QString sTotCart = QStringLiteral("0,00");
    QString sTotChq = QStringLiteral("0,00");
    int iQtdCop = 1;

    // Every column of the company row (TAB_CAD_AUT).
    TDadosRelatorio QryAut();
    // The report with its rows and texts, ready for any output (null when the layout cannot be
    // read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview set to iQtdCop copies (1 when below 1), printed from
    // there. Throws TErroImpressora when the report cannot be laid out.
    void Imprimir();
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_principal;
    QString m_erro;
};
