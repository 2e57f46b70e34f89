#pragma once
// PIS and COFINS (and their ST) of a line being prepared, from the product's or the service's
// tax rows.
class TPrepNFe;
class TRegistroNFe;

class TRegrasPisCofinsNFe {
public:
    explicit TRegrasPisCofinsNFe(TPrepNFe& prep) : m_prep(prep) {}

    void PreenchePIS(TRegistroNFe& linha);
    void PreencheCOFINS(TRegistroNFe& linha);
    void PreenchePISSV(TRegistroNFe& linha);
    void PreencheCOFINSSV(TRegistroNFe& linha);

private:
    TPrepNFe& m_prep;
};
