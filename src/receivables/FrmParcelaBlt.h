#pragma once
// "RECEBIMENTO EM BOLETO": bank slips not issued here, for the invoice in receiving (bFatura) or a
// service order (iCodOs). "  DADOS DO(S) BOLETO(S)  ": "Nº Boleto:" and "Banco/Conta:" (typed or
// chosen, the internal account when left blank; "..." the account register); "  DADOS DO
// PARCELAMENTO": "Nº de parcelas:" ("1"), "Valor a ser parcelado:" (what is owed), "Lançar no
// fluxo" (checked), "Data do recebimento:" (shown with bAltData), "Bom para da primeira parcela:";
// "F2 - Lançar parcelas" (also F2). Several instalments go through the instalment editor
// (TFrmEdtParcelaBlt) first, this window dimmed meanwhile; a cancelled plan writes nothing.
// Accepted once the slips are written. Rules: TParcelaBlt.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TComboAoAbrir;
class TDMPrincipal;
class TEditData;

class TFrmParcelaBlt : public QDialog {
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
    explicit TFrmParcelaBlt(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bFatura = false;
    int iCodOs = -1;
    int iCodFatura = -1;
    int iCodCli = -1;
    int iCodDiaCxa = -1;
    int iCodCxa = -1;
    double dTotal = 0;
    bool bAltData = true;
    int iParcelasLancadas = 0;

    QGroupBox* GrpBoleto = nullptr;
    QLabel* LblNumChq = nullptr;
    QLineEdit* EdtNumChq = nullptr;
    QLabel* LblConta = nullptr;
    TComboAoAbrir* cmbBanco = nullptr;
    QPushButton* BtnConta = nullptr; // "..."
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
    QPushButton* BtnLanc = nullptr;

public slots:
    void FormShow();
    void ContasDropDown();
    void BtnContaClick();
    void BtnLancClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Prepared and written; false when it stopped (refused, plan cancelled or a failure told).
    bool lanca();
    TDMPrincipal& m_p;
};
