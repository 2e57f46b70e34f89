#pragma once
// "RECEBIMENTO EM CHEQUE": post-dated cheques for the invoice in receiving (bFatura) or a service
// order (iCodOs). "  DADOS DO(S) CHEQUE(S)": "Banco:" (the banks, read again at each drop; "..."
// the bank register), "Nº agência:", "Nº cheque:" (the first sheet); "  DADOS DO PARCELAMENTO  ":
// the parcel fields, "Data do Recebimento:", "Bom para - da primeira parcela:" and, in
// service-order mode only, "Banco/ Conta a ser creditado:" (typed or chosen; "..." the account
// register). Rules: TParcelaChq.
#include "receivables/FrmParcelamento.h"

class QGroupBox;

class TFrmParcelaChq : public TFrmParcelamento {
    Q_OBJECT
public:
    explicit TFrmParcelaChq(TDMPrincipal& principal, QWidget* parent = nullptr);

    QGroupBox* GrpCheque = nullptr;
    QLabel* LblBanco = nullptr;
    TComboAoAbrir* CmbboxBanco = nullptr;
    QPushButton* BtnBco = nullptr; // "..."
    QLabel* LblNumAgc = nullptr;
    QLineEdit* EdtNumAgc = nullptr;
    QLabel* LblNumChq = nullptr;
    QLineEdit* EdtNumChq = nullptr;
    QGroupBox* GrpParcelamento = nullptr;
    QLabel* LblBom = nullptr;
    TEditData* DatepickBom = nullptr;
    QLabel* LblConta = nullptr;
    TComboAoAbrir* cmbBanco = nullptr;
    QPushButton* BtnConta = nullptr; // "..."

public slots:
    void FormShow() override;
    void BtnBcoClick();
    void BtnContaClick();

protected:
    bool lanca() override;
};
