#pragma once
// "Transmitir" of the NF-e window without the window: the checks before a send, the number, the
// batch row, the contingency data, the hand-over to the emission module, the outcome read back
// into the document's status, the authorised ending (the source documents' number, the DANFE, the
// e-mail offered), and "Converter p/ Produção". Every question and notice goes through the
// preparation's Mensagens(); the window and the unattended stations both drive it.
class TFrmNovoModuloNFE;
class TPrepNFe;

class TTransmissaoNFe {
public:
    TTransmissaoNFe(TPrepNFe& prep, TFrmNovoModuloNFE& modulo) : m_prep(prep), m_modulo(modulo) {}

    // The command on the document the preparation holds; bSalvarPendente: the window still has
    // unsaved changes ("Salvar" enabled).
    void Transmitir(bool bSalvarPendente = false);
    void ConverteProducao();

private:
    TPrepNFe& m_prep;
    TFrmNovoModuloNFE& m_modulo;
};
