#pragma once
// "CONFIGURAÇÕES NFS-E": the settings of the NFS-e engine's cities over TCfgNFSeZv, on the
// families' settings window base. Modal; each control writes its column as the user changes it.
// Closing with changes asks to save: a refused save keeps the window open, a "No" drops the
// changes. It ends with OK once the row is stored, with Cancel while none is (the family is then
// not set up). "&Salvar" is enabled exactly while there is something to save.
#include "fiscal/nfse/CfgNFSeZv.h"
#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDMPrincipal;
class TEditValor;

class TFrmCfgNFSeZv : public TJanelaCfgNFSe {
    Q_OBJECT
    // Set by whoever opens the window for a shop that chose the national standard: the window
    // shows that choice instead of the city's system.
    Q_PROPERTY(bool padraoNacional READ PadraoNacional WRITE EscolhePadraoNacional)
public:
    explicit TFrmCfgNFSeZv(TDMPrincipal& principal, QWidget* pai = nullptr);

    TCfgNFSeZv Config;

    QToolButton* ImgLocProd = nullptr; // the certificate choice
    QLineEdit *EdtCertificadora = nullptr, *EdtEmissao = nullptr, *EdtVencimento = nullptr, *EdtCertSel = nullptr;
    QComboBox* CbxTipoCert = nullptr;
    QLineEdit* EdtSenhaCert = nullptr; // the A1 file's password (the token's PIN), masked
    QLineEdit *EdtUF = nullptr, *EdtMunicipio = nullptr;
    QComboBox *CbxTipoRps = nullptr, *CbxNatOpe = nullptr, *CbxRegTrib = nullptr, *CbxIssRet = nullptr, *CbxExigIss = nullptr,
              *CbxTipDes = nullptr, *CbxTributacao = nullptr;
    QComboBox* CbxPadrao = nullptr; // "Padrão da NFS-e": the city list's provider or "Padrão Nacional" (CM_PADRAO_NAC)
    QLabel* LblExigIss = nullptr;
    QLineEdit *EdtSerie = nullptr, *EdtItemLista = nullptr, *EdtCnae = nullptr, *EdtCodTrib = nullptr, *EdtUsuario = nullptr,
              *EdtSenha = nullptr, *EdtFrase = nullptr, *EdtUrlCons = nullptr, *EdtFonteTrib = nullptr;
    // "PADRÃO NACIONAL": the row's class, default operation indicator and NBS, and whether the
    // municipality's parameters give the ISS rate; the installation's NFSe/Nacional/HostProducao
    // and HostHomologacao
    QLineEdit *EdtClassTrib = nullptr, *EdtIndOpNac = nullptr, *EdtNbsNac = nullptr, *EdtHostNacProducao = nullptr,
              *EdtHostNacHomologacao = nullptr;
    QCheckBox* ChkAliqMunicipio = nullptr;
    QLabel* LblFrase = nullptr;
    QCheckBox *ChkRegEsp = nullptr, *ChkSimples = nullptr, *ChkIncentivo = nullptr, *ChkTestes = nullptr, *ChkZeraIss = nullptr;
    TEditValor *EdtPis = nullptr, *EdtCofins = nullptr, *EdtInss = nullptr, *EdtIr = nullptr, *EdtCsll = nullptr, *EdtIss = nullptr,
               *EdtPorCntTrib = nullptr;
    QTabWidget* PageControl = nullptr;

    bool PadraoNacional() const;
    void EscolhePadraoNacional(bool bNacional);
    void ImgLocProdClick();

    // Esc and the close box: the save question when there are changes.
    void reject() override { close(); }
};
