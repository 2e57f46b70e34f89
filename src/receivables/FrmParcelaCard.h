#pragma once
// "RECEBIMENTO EM CARTÃO": a card payment taken outside the terminal, for the invoice in receiving
// (bFatura) or a service order (iCodOs). The card list (brand - kind; "..." the card register, as
// a key typed in the empty list does), "Nº aprovação:", the parcel fields, "Data Recebimento:" and
// "Bom para - Primeira Parcela:" (the receipt date plus the card's first gap once a card is
// chosen). More parcels than the card takes put the count back to "1". Rules: TParcelaCard.
#include "receivables/FrmParcelamento.h"

class QComboBox;

class TFrmParcelaCard : public TFrmParcelamento {
    Q_OBJECT
public:
    explicit TFrmParcelaCard(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLabel* LblCard = nullptr;
    QComboBox* DbLookCard = nullptr;
    QPushButton* BtnCard = nullptr; // "..."
    QLabel* LblNumApr = nullptr;
    QLineEdit* EdtNumApr = nullptr;
    QLabel* LblBomPara = nullptr;
    TEditData* DateBomPara = nullptr;

public slots:
    void FormShow() override;
    void CarregaCartoes();
    void CartaoEscolhido();
    void BtnCardClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool lanca() override;
};
