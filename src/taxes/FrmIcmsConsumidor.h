#pragma once
// The ICMS windows of the consumer receipts: "ICMS NFC-e - PADRÃO" (TFrmIcmsNFCePadrao), "ICMS NFC-e
// - PRODUTO" (TFrmICMSNFCEProduto), "ICMS SAT CF-e  PADRÃO" (TFrmIcmsSATPadrao) and "ICMS SAT CF-e -
// PRODUTO" (TFrmICMSSATProduto); the product windows show the product of iCodEst above. The group
// "INFORME" holds the NFC-e's base mode, rate and base reduction, or the SAT's code and rate. Esc
// and Alt+F4 cancel; the close box asks whether to save.
#include "taxes/FrmTributoLinha.h"
#include "taxes/IcmsConsumidor.h"

class QComboBox;
class QLineEdit;

class TFrmIcmsNFCe : public TFrmTributoLinha {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
public:
    TFrmIcmsNFCe(TDMPrincipal& principal, QWidget* parent, bool bProduto);

    int iCodEst = 0;
    TIcmsNFCe Icms;

    QComboBox* CmbModBC = nullptr;
    QLineEdit* EdtAliquota = nullptr;
    QLineEdit* EdtReducao = nullptr;

protected:
    TLinhaTributo& linha() override { return Icms.Linha(); }
    void abre() override;
    void mostra() override;
    void focaCampo(const QString& sCampo) override;
    void focaInicio() override;
};

class TFrmIcmsSAT : public TFrmTributoLinha {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
public:
    TFrmIcmsSAT(TDMPrincipal& principal, QWidget* parent, bool bProduto);

    int iCodEst = 0;
    TIcmsSAT Icms;

    QComboBox* CmbCstCsosn = nullptr;
    QLineEdit* EdtAliquota = nullptr;

protected:
    TLinhaTributo& linha() override { return Icms.Linha(); }
    void abre() override;
    void mostra() override;
    void focaCampo(const QString& sCampo) override;
    void focaInicio() override;
};

class TFrmIcmsNFCePadrao : public TFrmIcmsNFCe {
    Q_OBJECT
public:
    explicit TFrmIcmsNFCePadrao(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmIcmsNFCe(principal, parent, false) {}
};

class TFrmICMSNFCEProduto : public TFrmIcmsNFCe {
    Q_OBJECT
public:
    explicit TFrmICMSNFCEProduto(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmIcmsNFCe(principal, parent, true) {}
};

class TFrmIcmsSATPadrao : public TFrmIcmsSAT {
    Q_OBJECT
public:
    explicit TFrmIcmsSATPadrao(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmIcmsSAT(principal, parent, false) {}
};

class TFrmICMSSATProduto : public TFrmIcmsSAT {
    Q_OBJECT
public:
    explicit TFrmICMSSATProduto(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmIcmsSAT(principal, parent, true) {}
};
