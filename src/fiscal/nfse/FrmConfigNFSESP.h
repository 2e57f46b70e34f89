#pragma once
// "CONFIGURAÇÕES DA NFS-E PAULISTANA": the São Paulo settings row (TConfigNFSeSP) on the families'
// settings window base, the certificate chosen in TFrmSelCertificado; each control writes its
// column as the user changes it. Closing with changes asks to save: a refused save (a check, or a
// box whose text is no number) keeps the window open, a "No" drops the changes and ends with
// Cancel; then, with the row stored, the send test is offered.
#include "fiscal/nfse/ConfigNFSeSP.h"
#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"
#include "ui/Editores.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class TDMPrincipal;
class TJanelasNFSeZvTela;

class TFrmConfigNFSESP : public TJanelaCfgNFSe {
    Q_OBJECT
public:
    // The boxes of the calls: the program's when janelas is null.
    TFrmConfigNFSESP(TDMPrincipal& principal, QWidget* pai = nullptr, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmConfigNFSESP() override;

    TConfigNFSeSP Config;
    // The boxes of the send test (the program's by default).
    IJanelasNFSeZv* Janelas = nullptr;
    EmitenteNFSe::PedeTexto PedeTexto;

    QToolButton* ImgLocProd = nullptr;
    QLineEdit *EdtCertSel = nullptr, *EdtCertificadora = nullptr, *EdtEmissao = nullptr, *EdtVencimento = nullptr;
    QLineEdit *EdtUF = nullptr, *EdtMunicipio = nullptr, *EdtSenhaCert = nullptr;
    QComboBox *CmbTipoCert = nullptr, *CmbTipoTrib = nullptr, *CmbTipoRps = nullptr, *CmbSimples = nullptr;
    QLineEdit *EdtSerie = nullptr, *EdtCodSv = nullptr, *EdtFonte = nullptr;
    TEditValor *EdtAlqSv = nullptr, *EdtAlqPis = nullptr, *EdtAlqCofins = nullptr, *EdtAlqIr = nullptr, *EdtAlqInss = nullptr,
               *EdtAlqCsll = nullptr, *EdtPorcTrib = nullptr;

    void ImgLocProdClick();

    // Esc and the close box: the save question when there are changes.
    void reject() override { close(); }

protected:
    bool confereTela() override;
    void fechando() override;

private:
    std::unique_ptr<TJanelasNFSeZvTela> m_janelas;
};
