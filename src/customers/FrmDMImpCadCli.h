#pragma once
// "Impressão do cadastro do cliente": one customer's record with its representatives and its
// vehicles, printed or written as a PDF (layout CadCli). The register uses it for "Imprimir" and
// for the PDF it attaches to an e-mail.
#include "reports/DadosRelatorio.h"

#include <QString>

class QWidget;
class TDMPrincipal;

class TFrmDMImpCadCli {
public:
    explicit TFrmDMImpCadCli(TDMPrincipal& principal);

    int iCodCli = -1; // the customer, set by the caller

    // To a printer chosen in the print dialog; false when cancelled or when it cannot be made.
    bool Imprimir(QWidget* pai = nullptr);
    // Writes the PDF (".PDF" added when the path lacks it; an existing file is replaced only when
    // the user agrees). True when the file is there afterwards; Erro() says why not.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

    // The rows the layout prints: the company and the customer in every row, then one row per
    // representative (SECAO "1", columns R1-R3) and per vehicle (SECAO "2", V1-V10), each section
    // with its titles (HR.., HV..), and one blank row for a section that has none.
    TDadosRelatorio Dados();

private:
    bool prepara(class TRelatorio& relatorio);
    TDMPrincipal& m_principal;
    QString m_erro;
};
