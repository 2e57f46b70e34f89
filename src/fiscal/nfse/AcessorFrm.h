#pragma once
// The Acessor Público family's windows: the settings (TFrmCfgNfseAcessorPublico, captioned
// "FrmCfgNfseAcessorPublico" as the system names it), the preparation "PREPARAR NFS-e"
// (TFrmPrepNFSeAcessorPublico, over TPrepNFSeAcessor, with the service place: inside the
// municipality or outside it, in a state and city) and the list "CONTROLE DE NFS-E"
// (TFrmCtrNFSeAcessor): the period list on the list frame, "Imprimir", "Consultar situação" (a sent
// RPS has its lote consulted), "Cancelar NFS-e" (the provider cancels on its site only), the link
// e-mail, "Configurações" and the step-by-step manual pages; no administrative menu.
#include "fiscal/nfse/AcessorPrep.h"
#include "fiscal/nfse/comum/FrmCtrNFSe.h"
#include "fiscal/nfse/comum/FrmPrepNFSeFamilia.h"
#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"

#include <memory>

class TJanelasNFSeZvTela;

extern const TListaNFSe kListaNFSeAcessor;

class TFrmCfgNfseAcessorPublico : public TFrmCfgNFSeFamilia {
    Q_OBJECT
public:
    TFrmCfgNfseAcessorPublico(TDMPrincipal& principal, QWidget* pai = nullptr);
};

class TFrmPrepNFSeAcessorPublico : public TFrmPrepNFSeFamilia {
    Q_OBJECT
public:
    TFrmPrepNFSeAcessorPublico(TDMPrincipal& principal, QWidget* pai = nullptr, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSeAcessorPublico() override;
    TPrepNFSeAcessor& Prep() { return *m_acessor; }

private:
    std::unique_ptr<TJanelasNFSeZvTela> m_tela;
    std::unique_ptr<TPrepNFSeAcessor> m_acessor;
};

class TFrmCtrNFSeAcessor : public TFrmCtrNFSe {
    Q_OBJECT
public:
    TFrmCtrNFSeAcessor(TDMPrincipal& principal, QWidget* pai = nullptr, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmCtrNFSeAcessor() override;

    std::function<bool(const QString& sURL)> MostraPagina;

    void Consulta();
    void Cancela();
    void Imprime();

private:
    QVariantMap atual() const;
    IJanelasNFSeZv* m_janelas;
    std::unique_ptr<TJanelasNFSeZvTela> m_tela;
};
