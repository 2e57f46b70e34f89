#pragma once
// "Suprimento de Caixa" on an ink printer (report ImpSuprimento, one pass per company row): the
// company's trade name, the register, the issue date, the amount, the observation and the lines
// to sign. The caller fills the fields and prints; the report opens in the print preview.
#include "reports/DadosRelatorio.h"

#include <QString>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpSuprimentos {
public:
    explicit TFrmDMImpSuprimentos(TDMPrincipal& principal);
    ~TFrmDMImpSuprimentos();

    QString sCaixa;
    QString sTotDin = QStringLiteral("0,00");
    QString sObs;
    int iQtdCop = 1; // 0 or less is 1

    // Every column of the company row (TAB_CAD_AUT).
    TDadosRelatorio QryAut();
    // The report with its rows and texts (null when the layout cannot be read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview. Throws TErroImpressora when it cannot be laid out.
    void Imprimir();
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_principal;
    QString m_erro;
};
