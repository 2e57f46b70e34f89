#pragma once
// What the source windows (an order's options, a sale's, an entry's) need of the NF-e preparation
// window, which they open by class name ("TFrmNovoPrepNFE"): its document, whether its creation
// found a problem, and the reload after an entry method filled it.
// The cast below needs the whole QWidget; every caller has it already.
#include <QWidget>
class TPrepNFe;

class IJanelaPrepNFe {
public:
    virtual ~IJanelaPrepNFe() = default;
    virtual TPrepNFe& Prep() = 0;
    // The company data or the fiscal files were not ready (the notice was shown): close at once.
    virtual bool ProblemaIni() const = 0;
    // Opens an existing document.
    virtual void AbreDocumento(int iCodDanfe) = 0;
    // Every list of the window again from the document (after an entry method added lines).
    virtual void CarregaQrys() = 0;
};

inline IJanelaPrepNFe* JanelaPrepNFe(QWidget* janela) { return dynamic_cast<IJanelaPrepNFe*>(janela); }
