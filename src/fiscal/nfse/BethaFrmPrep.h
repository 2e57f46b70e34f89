#pragma once
// The preparation windows "PREPARAR NFS-e" of the Betha and Ginfes families over TPrepNFSeBetha:
// the taker ("Destinatário", read-only) and the RPS with its service and values pages, on the
// families' shared preparation window.
#include "fiscal/nfse/BethaPrep.h"
#include "fiscal/nfse/comum/FrmPrepNFSeFamilia.h"

#include <memory>

class TJanelasNFSeBetha;

class TFrmPrepNFSeBethaBase : public TFrmPrepNFSeFamilia {
    Q_OBJECT
public:
    // janelas: the operations' boxes (the family's own when null).
    TFrmPrepNFSeBethaBase(TDMPrincipal& principal, QWidget* pai, bool bGinfes, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSeBethaBase() override;

    TPrepNFSeBetha& Prep() { return *m_prep; }

protected:
    void aposConfiguracao() override { m_prep->CarregaCliente(); }

private:
    std::unique_ptr<TJanelasNFSeBetha> m_tela;
    std::unique_ptr<TPrepNFSeBetha> m_prep;
};

class TFrmPrepNFSeBetha : public TFrmPrepNFSeBethaBase {
    Q_OBJECT
public:
    TFrmPrepNFSeBetha(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr)
        : TFrmPrepNFSeBethaBase(principal, pai, false, janelas)
    {
    }
};

class TFrmPrepNFSeGinfes : public TFrmPrepNFSeBethaBase {
    Q_OBJECT
public:
    TFrmPrepNFSeGinfes(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr)
        : TFrmPrepNFSeBethaBase(principal, pai, true, janelas)
    {
    }
};
