#pragma once
// "RECEBIMENTO EM CARTÃO": a card payment taken outside the terminal, for the invoice in receiving
// (bFatura) or a service order (iCodOs). The card list (brand - kind, "..." the card register),
// "Nº aprovação:", "Nº de parcelas:" ("1"), "Valor a ser parcelado:" (what is owed), "Lançar no
// fluxo" (checked), "Data Recebimento:" (shown with bAltData) and "Bom para - Primeira Parcela:"
// (the receipt date plus the card's first gap once a card is chosen), "F2 - Lançar parcelas" (also
// F2), off while the parcels are written. A refusal keeps the window open with the focus on the
// field concerned; accepted once the parcels are written. Rules: TParcelaCard.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;
class TEditData;

class TFrmParcelaCard : public QDialog {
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
    explicit TFrmParcelaCard(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bFatura = false;
    int iCodOs = -1;
    int iCodFatura = -1;
    int iCodCli = -1;
    int iCodDiaCxa = -1;
    int iCodCxa = -1;
    double dTotal = 0;
    bool bAltData = true;
    int iParcelasLancadas = 0;

    QLabel* LblCard = nullptr;
    QComboBox* DbLookCard = nullptr;
    QPushButton* BtnCard = nullptr; // "..."
    QLabel* LblNumApr = nullptr;
    QLineEdit* EdtNumApr = nullptr;
    QLabel* LblNumParc = nullptr;
    QLineEdit* EdtNumParc = nullptr;
    QLabel* LblTotal = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QCheckBox* ChkFlx = nullptr;
    QLabel* LblData = nullptr;
    TEditData* DatepickData = nullptr;
    QLabel* LblBomPara = nullptr;
    TEditData* DateBomPara = nullptr;
    QPushButton* BtnLanc = nullptr;

public slots:
    void FormShow();
    void CarregaCartoes();
    void CartaoEscolhido();
    void BtnCardClick();
    void BtnLancClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
};
