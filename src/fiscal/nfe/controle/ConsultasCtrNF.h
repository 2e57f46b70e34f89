#pragma once
// The control lists' consults and recoveries of the current document: the module loaded for the
// list, the batch consult by receipt, the situation consult by key (with the recovery of a lost
// XML, the key completed, the number carried to the orders and sales, the print and mail
// offered), the authorisation protocol imported from a file, the key copied, the primary keys
// shown. Each handler runs on the list it is given.
#include <QStringList>

#include <functional>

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

    // The batch consult asks again while the authority answers "WAIT", at most this many times,
    // each after the wait; the "authorised" note is held a while. A test shortens them.
    int iMaxConsultasLote = 10;
    int iEsperaLote = 3000;
    int iEsperaAutorizada = 1000;
    // Every progress note shown, in order.
    QStringList Notas;
    // What the authorised document is printed and mailed with: the list's own actions unless
    // replaced.
    std::function<void()> ImprimeDanfe, EnviaEmailDestinatario;

private:
    // A document the situation consult did not find at the authority: its signed send whose
    // answer never came goes again on the user's word, those very bytes, and what the answer
    // brings is recorded; a document never sent is left to the NF-e window.
    void EnviaNaoLocalizada(int iCod);
    // The lost XML taken back from the portal's file, by the key its receipt gives or, without
    // one, the key the document keeps.
    void RecuperaXml(int iCod, const QString& sRecibo, const QString& sChaveGuardada, int iTipEmi);
    // An authorisation the situation consult found: the status, the number carried to the
    // orders and sales (NF-e list), the print and mail offered.
    void Autorizada(int iCod);
    void NumeroParaOrigens(int iCod);

    IListaCtrNF& m_lista;
};
