#pragma once
// "Excluir NF-e" and "Excluir NFC-e" without the window: a document the tax authority does not
// know is deleted with every row of it, a copy of its XML kept first. An NFC-e (model 65) passes
// its window's edit guard first (its notice is the only answer) and takes its invoice links
// (TAB_CTR_NFCE) and payments with it; it has no volumes or import additions.
//
// Only a document nobody sent may go: one whose batch is sent, authorised (also in DPEC or
// offline), cancelled or denied is refused outright, and one that has a receipt or an access key
// is asked of the authority (the receipt's batch, then the key), which must answer that it knows
// nothing of it. A consult that fails, or a copy that cannot be written, deletes nothing. The
// rows go in one unit of work, and only while the batch row is still what was checked.
#include <QString>

class TFrmNovoModuloNFE;
class TPrepNFe;

class TExclusaoNFe {
public:
    // modulo: the window's emission module, for the consults (null: none loaded, and then a
    // document that needs a consult is refused).
    TExclusaoNFe(TPrepNFe& prep, TFrmNovoModuloNFE* modulo) : m_prep(prep), m_modulo(modulo) {}

    // The command on the document the preparation holds; true when it is gone (the window then
    // closes with the OK result).
    bool Exclui();

    // The folder of the copies: "XML/EXCLUIDAS" in the installation folder.
    static QString PastaCopias();
    // The copy's file in sPasta: "<code>.xml", or when that one exists the first "<code>[n].xml"
    // (n = 1, 2, ...) that does not.
    static QString NomeCopia(const QString& sPasta, int iCodDanfe);

    // The copy written by the last deletion (empty when the document had no XML).
    QString sArquivoCopia;

private:
    bool desconhecidaNaReceita(const QString& sRecibo, const QString& sChave);
    bool gravaCopia(int iCodDanfe);
    bool apagaLinhas(int iCodDanfe, bool bTinhaLote, const QString& sStatus, const QString& sRecibo);

    TPrepNFe& m_prep;
    TFrmNovoModuloNFE* m_modulo;
};
