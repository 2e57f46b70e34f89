#pragma once
// The printed correction letter ("CCe"): the letter's registered event XML with the company's
// data, in the report preview or as a PDF file (layout "CCe").
#include <QString>

class TDMPrincipal;

class TFrmDMCCe {
public:
    explicit TFrmDMCCe(TDMPrincipal& principal);
    ~TFrmDMCCe();

    int iCodDanfe = 0;
    QString sXML; // the letter's event XML (procEventoNFe); set before printing

    // The letter in the preview, from which the user prints.
    void Imprimir();
    // The letter written to sCaminho; true when the file exists afterwards.
    bool GerarPDF(const QString& sCaminho);

private:
    TDMPrincipal& m_principal;
};
