#pragma once
// "RECEBIMENTO EM CARTÃO": a card payment taken outside the terminal, for the invoice in receiving
// (bFatura) or a service order (iCodOs). The card list (brand - kind; "..." the card register, as
// a key typed in the empty list does), "Nº aprovação:", the parcel fields, "Data Recebimento:" and
// "Bom para - Primeira Parcela:" (the receipt date plus the card's first gap once a card is
// chosen). More parcels than the card takes put the count back to "1". Rules: TParcelaCard.
// "Novo cartão" shows the group "NOVO CARTÃO", shown at once while no card is registered: the
// card and, when typed new, its operator registered without leaving the window (TCartaoRapido),
// the new card then chosen in the list.
#include "receivables/FrmParcelamento.h"

class QComboBox;
class QGroupBox;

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
    QPushButton* BtnNovoCartao = nullptr; // "Novo cartão"
    QGroupBox* GrpNovoCartao = nullptr;
    QComboBox* CmbNovaBandeira = nullptr;
    QComboBox* CmbNovoTipo = nullptr;
    QLineEdit* EdtNovaTarifa = nullptr;
    QLineEdit* EdtNovosDias = nullptr;
    QComboBox* CmbNovaOperadora = nullptr; // an operator chosen, or a new one typed
    QComboBox* CmbNovaConta = nullptr;     // the new operator's account
    QPushButton* BtnCadastrarCartao = nullptr;

public slots:
    void FormShow() override;
    void CarregaCartoes();
    void CartaoEscolhido();
    void BtnCardClick();
    void BtnNovoCartaoClick();
    void BtnCadastrarCartaoClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool lanca() override;

private:
    // The group's lists read again and the group shown (or hidden).
    void mostraNovoCartao(bool bMostra);
};
