#pragma once
// "PREPARAÇÃO DO DOCUMENTO DE NFS-e PAULISTANA": the order's São Paulo RPS on screen (its work is
// TPrepNFSeSP's), opened by the order's "Preparar NFS-e" with iCodOs, iCodCli, iTotSv (cents)
// and iCodRps (-1: the order's, or a new one).
#include "fiscal/nfse/comum/JanelaPrepNFSe.h"
#include "fiscal/nfse/PrepNFSeSP.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;
class TJanelasNFSeZvTela;

class TFrmPrepNFSE : public TJanelaPrepNFSe {
    Q_OBJECT
public:
    // The boxes of the calls: the program's when janelas is null.
    TFrmPrepNFSE(TDMPrincipal& principal, QWidget* pai = nullptr, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSE() override;


    // Made at the first show, over the boxes given (the program's when none).
    std::unique_ptr<TPrepNFSeSP> Prep;
    IJanelasNFSeZv* Janelas = nullptr;

    QLineEdit *EdtSerie = nullptr, *EdtNumero = nullptr, *EdtCodSv = nullptr, *EdtTotal = nullptr, *EdtDedu = nullptr;
    QLineEdit *EdtAlqSv = nullptr, *EdtPis = nullptr, *EdtCofins = nullptr, *EdtInss = nullptr, *EdtIr = nullptr, *EdtCsll = nullptr;
    QLineEdit *EdtPorcTrib = nullptr, *EdtFonte = nullptr, *EdtValorTrib = nullptr;
    QComboBox *CmbTipoRps = nullptr, *CmbStatusRps = nullptr, *CmbTipoTrib = nullptr, *CmbIssRet = nullptr;
    QPlainTextEdit* EdtDiscr = nullptr;
    QLabel* LblSituacao = nullptr;
    QCheckBox* chkNavegador = nullptr;
    QPushButton *BtnSalvar = nullptr, *BtnEnviarNFE = nullptr, *BtnConfigNFE = nullptr, *BtnPreValidacao = nullptr;
    QPushButton *BtnDuplicaNFE = nullptr, *PNGButton1 = nullptr, *btnCarregDescrSV = nullptr, *BtnRecalcular = nullptr;

    void BtnSalvarClick();
    void BtnEnviarNFEClick();
    void BtnRecalcularClick();
    void btnCarregDescrSVClick();
    void BtnPreValidacaoClick();
    void Imprime(bool bNoNavegador);
    void PNGButton1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void mostra();
    void leTela();
    TDMPrincipal& m_p;
    std::unique_ptr<TJanelasNFSeZvTela> m_janelas;
    bool m_bMostrada = false;
    bool m_bMostrando = false;
};
