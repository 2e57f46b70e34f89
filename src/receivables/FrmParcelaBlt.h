#pragma once
// "RECEBIMENTO EM BOLETO": bank slips not issued here, for the invoice in receiving (bFatura) or a
// service order (iCodOs). "  DADOS DO(S) BOLETO(S)  ": "Nº Boleto:" and "Banco/Conta:" (typed or
// chosen, the internal account when left blank; "..." the account register); "  DADOS DO
// PARCELAMENTO": the parcel fields, "Data do recebimento:", "Bom para da primeira parcela:".
// Several instalments go through the instalment editor (TFrmEdtParcelaBlt) first, this window
// dimmed and out of reach meanwhile; a cancelled plan writes nothing. Rules: TParcelaBlt.
#include "receivables/FrmParcelamento.h"

class QGroupBox;

class TFrmParcelaBlt : public TFrmParcelamento {
    Q_OBJECT
public:
    explicit TFrmParcelaBlt(TDMPrincipal& principal, QWidget* parent = nullptr);

    QGroupBox* GrpBoleto = nullptr;
    QLabel* LblNumChq = nullptr;
    QLineEdit* EdtNumChq = nullptr;
    QLabel* LblConta = nullptr;
    TComboAoAbrir* cmbBanco = nullptr;
    QPushButton* BtnConta = nullptr; // "..."
    QGroupBox* GrpParcelamento = nullptr;
    QLabel* LblBom = nullptr;
    TEditData* DatepickBom = nullptr;

public slots:
    void FormShow() override;
    void BtnContaClick();

protected:
    bool lanca() override;
};
