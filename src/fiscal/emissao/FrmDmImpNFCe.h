#pragma once
// The NFC-e's DANFE as a report ("IMPRIMIR NFCE"): A4 or roll width in the report preview, or
// the A4 report as a PDF file. It reads the stored XML completed with its protocol (the module's
// GeraXmlComProtocolo) and uses the module's engine only for the consult address and the QR code.
#include <QString>

class TFrmNovoModuloNFE;

class TFrmDmImpNFCe {
public:
    explicit TFrmDmImpNFCe(TFrmNovoModuloNFE& modulo);
    ~TFrmDmImpNFCe();

    bool bBobina = false; // the roll-width report instead of A4
    QString sNumDoc;      // the consumer's document number, set by CarregaDados

    // The report of the document in the preview, from which the user prints.
    void Imprimir(int iCodDanfe);
    // The A4 report written to sCaminho (upper-cased, ".PDF" added when missing); true when the
    // file exists afterwards.
    bool SalvarPDF(int iCodDanfe, const QString& sCaminho);

private:
    TFrmNovoModuloNFE& m_modulo;
};
