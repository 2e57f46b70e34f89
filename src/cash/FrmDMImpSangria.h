#pragma once
// "Sangria de Caixa" on an ink printer (report ImpSangria, one pass per company row): the
// company's trade name, the register, the issue date, the three amounts, the observation and the
// lines to sign, then the register's copy "Sangria de Caixa (Via do Caixa)" with the same table.
// The caller fills the fields and prints; the report opens in the print preview.
#include "reports/DadosRelatorio.h"

#include <QString>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpSangria {
public:
    explicit TFrmDMImpSangria(TDMPrincipal& principal);
    ~TFrmDMImpSangria();

    QString sCaixa;
    QString sTotDin = QStringLiteral("0,00");
    QString sTotCart = QStringLiteral("0,00");
    QString sTotChq = QStringLiteral("0,00");
    QString sObs;
    int iQtdCop = 1; // 0 or less is 1

    // Every column of the company row (TAB_CAD_AUT).
    TDadosRelatorio QryAut();
    // The report with its rows and texts, ready for any output (null when the layout cannot be
    // read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview, whose print dialog prints it. Throws TErroImpressora when
    // it cannot be laid out.
    void Imprimir();
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_principal;
    QString m_erro;
};
