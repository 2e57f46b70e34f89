#pragma once
// A line's values recomputed from its quantity, price, shares and the rates already on it, and
// the ICMS columns its situation does not use cleared. Nothing here reads the tax registers.
class TPrepNFe;
class TRegistroNFe;

class TRecalculoNFe {
public:
    explicit TRecalculoNFe(TPrepNFe& prep) : m_prep(prep) {}

    void RecalculaProd(TRegistroNFe& linha);
    void RecalculaSV(TRegistroNFe& linha);
    void ReCalculaICMSST(TRegistroNFe& linha, double dBase);
    void RecalcICMSInter(TRegistroNFe& linha);
    void VerificaICMS(TRegistroNFe& linha);

private:
    TPrepNFe& m_prep;
};
