#pragma once
// The ICMS of a line being prepared: its situation (CST or CSOSN) and rates from the product's
// tax registers, the CFOP, the goods origin, the interstate sharing, ST from the tax standard, and
// the quick fill of every line. Shared by the NF-e and NFC-e preparations (TDocumentoNFe::NFCe
// tells them apart where the rules differ).
#include <QString>

class TPrepNFe;
class TRegistroNFe;

class TRegrasICMSNFe {
public:
    explicit TRegrasICMSNFe(TPrepNFe& prep) : m_prep(prep) {}

    // The line's ICMS from its product (CM_COD_EST); may recompute and save the line.
    void PreencheICMS(TRegistroNFe& linha);
    // The interstate sharing columns of a product line (interstate document).
    void PreencheICMSInter(TRegistroNFe& linha);
    // The CFOP of a product line and of a service line.
    void PreencheCFOP(TRegistroNFe& linha);
    void PreencheCFOPSV(TRegistroNFe& linha);
    // A missing goods origin from the fill-in defaults.
    void PreencheOrigemPadrao(TRegistroNFe& linha);
    // The internal ICMS rate of the state where ST is due, and the interstate rate between the
    // issuer's and the party's state (or the product's own for that state).
    double DevolveAlqIcmsST(const TRegistroNFe& linha);
    double DevolveAlqIcmsInterEstadual(const TRegistroNFe& linha);
    // ICMS ST of a product line from its tax standard (a situation with ST chosen).
    void CalculaICMSST(TRegistroNFe& linha);
    // The values of the situation just chosen on the line page (its tax standard row).
    void CarregaSituTrib(TRegistroNFe& linha);

    // The quick fill: one CST, CSOSN or CFOP on every product line; false (with the notice shown)
    // when refused.
    bool AplicarCST(const QString& sCST);
    bool AplicarCSOSN(int iCSOSN);
    bool AplicarCFOP(const QString& sCFOP);
    // Four digits, the first 1 to 3 (entries) or 5 to 7 (exits).
    static bool ValidaCFOP(const QString& sCFOP);

private:
    TPrepNFe& m_prep;
};
