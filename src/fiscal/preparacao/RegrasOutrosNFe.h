#pragma once
// The other taxes of a line being prepared: IPI, ISSQN, fuel and CIDE, the approximate taxes
// (IBPT), and the document's number written back to its sources once it is authorised.
class TPrepNFe;
class TRegistroNFe;

class TRegrasOutrosNFe {
public:
    explicit TRegrasOutrosNFe(TPrepNFe& prep) : m_prep(prep) {}

    void PreencheIPI(TRegistroNFe& linha);
    void PreencheCombustivel(TRegistroNFe& linha);
    void PreencheISSQN(TRegistroNFe& linha);
    // The document's number into the orders, sales or invoice items it was made from.
    void NumeroParaOrigens();

private:
    TPrepNFe& m_prep;
};
