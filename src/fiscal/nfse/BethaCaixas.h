#pragma once
// The progress and return-message boxes of the Betha and Ginfes families: the engine's two boxes
// under the families' names. They differ only in that Betha's progress box may be covered by
// other windows; every other box stays on top. TJanelasNFSeBetha shows them for the families'
// clients.
#include "fiscal/nfse/FrmMsgNfseZv.h"
#include "fiscal/nfse/JanelasNFSeZv.h"

class TFrmMsgNfseBetha : public TFrmMsgNfseZv {
    Q_OBJECT
public:
    TFrmMsgNfseBetha(TDMPrincipal& principal, QWidget* parent);
};

class TFrmMsgRetornoNFseBetha : public TFrmMsgRetornoNfseZv {
    Q_OBJECT
public:
    TFrmMsgRetornoNFseBetha(TDMPrincipal& principal, QWidget* parent);
};

class TFrmMsgNfseGinfes : public TFrmMsgNfseZv {
    Q_OBJECT
public:
    TFrmMsgNfseGinfes(TDMPrincipal& principal, QWidget* parent);
};

class TFrmMsgRetornoNFseGinfes : public TFrmMsgRetornoNfseZv {
    Q_OBJECT
public:
    TFrmMsgRetornoNFseGinfes(TDMPrincipal& principal, QWidget* parent);
};

// The boxes of one family ("BETHA" or "GINFES") over pai.
class TJanelasNFSeBetha : public TJanelasNFSeZvTela {
public:
    TJanelasNFSeBetha(TDMPrincipal& principal, bool bGinfes, QWidget* pai = nullptr);
    ~TJanelasNFSeBetha() override;
    void Progresso(const QString& sTexto) override;
    void FimProgresso() override;
    void Retorno(const TRetornoNFSeZv& retorno) override;

private:
    TDMPrincipal& m_p;
    bool m_bGinfes;
    QWidget* m_pai;
    TFrmMsgNfseZv* m_caixa = nullptr;
};
