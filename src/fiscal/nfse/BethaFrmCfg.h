#pragma once
// The settings windows of the Betha and Ginfes families, "CONFIGURAÇÕES - NFS-e BETHA" and
// "CONFIGURAÇÕES - NFS-e GINFES": one window over TCfgNFSeBetha, the two differing in the title,
// the defaults of a new row and the tab shown first. Closing asks to save; a refused save on
// closing closes without storing, and a "No" ends with Cancel.
#include "fiscal/nfse/BethaCfg.h"
#include "fiscal/nfse/comum/ControlesNFSe.h"
#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QVariant>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDMPrincipal;
class TEditValor;

class TFrmCfgNFSeBethaBase : public TJanelaCfgNFSe {
    Q_OBJECT
public:
    TFrmCfgNFSeBethaBase(TDMPrincipal& principal, QWidget* pai, bool bGinfes);

    TCfgNFSeBetha Config;
    QToolButton* ImgLocProd = nullptr;
    QLineEdit* EdtUF = nullptr;
    QLineEdit* EdtMunicipio = nullptr;
    QLineEdit* EdtSenhaCert = nullptr; // the certificate's password, masked
    QComboBox* CbxTipoCert = nullptr;
    QLineEdit* EdtSerie = nullptr;
    QComboBox* CbxTipoRps = nullptr;
    QComboBox* CbxNatureza = nullptr;
    QCheckBox* ChkRegEsp = nullptr;
    QLineEdit* EdtCnae = nullptr;
    QCheckBox* ChkSimples = nullptr;
    QCheckBox* ChkIncentivo = nullptr;
    QCheckBox* ChkTeste = nullptr;
    QTabWidget* PageControl = nullptr;

public slots:
    void ImgLocProdClick();
};

class TFrmCfgNFSeBetha : public TFrmCfgNFSeBethaBase {
    Q_OBJECT
public:
    TFrmCfgNFSeBetha(TDMPrincipal& principal, QWidget* pai) : TFrmCfgNFSeBethaBase(principal, pai, false) {}
};

class TFrmCfgNFSeGinfes : public TFrmCfgNFSeBethaBase {
    Q_OBJECT
public:
    TFrmCfgNFSeGinfes(TDMPrincipal& principal, QWidget* pai) : TFrmCfgNFSeBethaBase(principal, pai, true) {}
};

