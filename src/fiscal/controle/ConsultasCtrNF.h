#pragma once
// The control lists' consults and recoveries of the current document: the module loaded for the
// list, the batch consult by receipt, the situation consult by key (with the recovery of a lost
// XML, the key completed, the number carried to the orders and sales, the print and mail
// offered), the authorisation protocol imported from a file, the key copied, the primary keys
// shown. Each handler runs on the list it is given.
class IListaCtrNF;
class TFrmNovoModuloNFE;

class TConsultasCtrNF {
public:
    explicit TConsultasCtrNF(IListaCtrNF& lista) : m_lista(lista) {}

    // A new emission module for the list in place of any other, its settings loaded and the
    // service status asked (the NFC-e list only while the main module's flag is clear); null when
    // the settings could not be loaded.
    static TFrmNovoModuloNFE* CarregaModuloNFE(IListaCtrNF& lista);

    void BtnConsultarClick();
    void BtnConsultaFazendaClick();
    void ImportarProtocolodeAutorizao1Click();
    void CopiarChavedaNFe1Click();
    void DevolverChavePrimaria1Click();

private:
    IListaCtrNF& m_lista;
};
