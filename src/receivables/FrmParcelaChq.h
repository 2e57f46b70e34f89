#pragma once
// "RECEBIMENTO EM CHEQUE": post-dated cheques for the invoice in receiving (bFatura) or a service
// order (iCodOs). "  DADOS DO(S) CHEQUE(S)": "Banco:" (the banks, read again at each drop; "..."
// the bank register), "Nº agência:", "Nº cheque:" (the first sheet); "  DADOS DO PARCELAMENTO  ":
// "Nº de parcelas:" ("1"), "Valor a ser parcelado:" (what is owed), "Lançar no fluxo" (checked),
// "Data do Recebimento:" (shown with bAltData), "Bom para - da primeira parcela:" and, in
// service-order mode only, "Banco/ Conta a ser creditado:" (typed or chosen; "..." the account
// register); "F2 - Lançar parcelas" (also F2). Accepted once the cheques are written. Rules:
// TParcelaChq.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TComboAoAbrir;
class TDMPrincipal;
class TEditData;

class TFrmParcelaChq : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bFatura MEMBER bFatura)
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(double dTotal MEMBER dTotal)
    Q_PROPERTY(bool bAltData MEMBER bAltData)
public:
    explicit TFrmParcelaChq(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bFatura = false;
    int iCodOs = -1;
    int iCodFatura = -1;
    int iCodCli = -1;
    int iCodDiaCxa = -1;
    int iCodCxa = -1;
    double dTotal = 0;
    bool bAltData = true;
    int iParcelasLancadas = 0;

    QGroupBox* GrpCheque = nullptr;
    QLabel* LblBanco = nullptr;
    TComboAoAbrir* CmbboxBanco = nullptr;
    QPushButton* BtnBco = nullptr; // "..."
    QLabel* LblNumAgc = nullptr;
    QLineEdit* EdtNumAgc = nullptr;
    QLabel* LblNumChq = nullptr;
    QLineEdit* EdtNumChq = nullptr;
    QGroupBox* GrpParcelamento = nullptr;
    QLabel* LblNumParc = nullptr;
    QLineEdit* EdtNumParc = nullptr;
    QLabel* LblTotal = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QCheckBox* ChkFlx = nullptr;
    QLabel* LblData = nullptr;
    TEditData* DatepickData = nullptr;
    QLabel* LblBom = nullptr;
    TEditData* DatepickBom = nullptr;
    QLabel* LblConta = nullptr;
    TComboAoAbrir* cmbBanco = nullptr;
    QPushButton* BtnConta = nullptr; // "..."
    QPushButton* BtnLanc = nullptr;

public slots:
    void FormShow();
    void BancosDropDown();
    void ContasDropDown();
    void BtnBcoClick();
    void BtnContaClick();
    void BtnLancClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
