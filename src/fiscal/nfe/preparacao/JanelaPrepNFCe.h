#pragma once
// What invoice receiving needs of the NFC-e window, which it opens by class name ("TFrmPrepNFCe",
// its Qt property iCodCli the invoice's customer): the document made for an invoice, or an
// existing one opened.
// The cast below needs the whole QWidget; every caller has it already.
#include <QWidget>
class QString;
class TPrepNFe;

class IJanelaPrepNFCe {
public:
    virtual ~IJanelaPrepNFCe() = default;
    virtual TPrepNFe& Prep() = 0;
    // GeraLoteNFCe into the window, then the window's lists loaded; false when nothing was made.
    virtual bool GeraLoteNFe(const QString& sLista, bool bProd, bool bServ, int iSelCli, int iCodFatura) = 0;
    // Opens an existing NFC-e.
    virtual void AbreDocumento(int iCodDanfe) = 0;
};

inline IJanelaPrepNFCe* JanelaPrepNFCe(QWidget* janela) { return dynamic_cast<IJanelaPrepNFCe*>(janela); }
