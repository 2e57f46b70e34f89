#pragma once
// The control lists' XML files and support actions: the current document's XML saved with or
// without its protocol, every listed document's XML written into a folder, and behind the support
// gate the stored XML replaced from a file (with its protocol), the key, number or emission date
// changed, the document deleted or unlinked from its orders and sales.
#include <QString>

class IListaCtrNF;

class TSuporteCtrNF {
public:
    explicit TSuporteCtrNF(IListaCtrNF& lista) : m_lista(lista) {}

    void Semprotocolodeautorizao1Click();
    void Comprotocolodeautorizao1Click();
    void ComXML1Click();
    void RelaodeXMLcomprotocolodeautorizao1Click();
    void AlterarXML1Click();
    // "Alterar Chave da NF-e" / "Alterar Chave da NFC-e".
    void AlterarChavedaNota1Click();
    void AlterarNmero1Click();
    void Alterardatadeemisso1Click();
    void ExcluiressaNFe1Click();
    void DesvincularOSVenda1Click();

    // The text of the first element "<sNode>" in sXML up to the next "<", as it stands; "N/A"
    // when there is none (an element with attributes is not found).
    static QString DevolveValorNode(const QString& sNode, const QString& sXML);

private:
    IListaCtrNF& m_lista;
};
