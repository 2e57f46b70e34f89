#pragma once
// "DINHEIRO": the cash receipt of the invoice in receiving. The group "INFORME" with "Valor
// recebido:" (right-aligned, the suggestion selected, Enter is "Lançar") and "Data recebimento:"
// (the server's date; shown only with bAltData), and "Lançar", off while the receipt is
// written. Accepted when the receipt was written. Rules: TLancDin.
#include "invoicing/LancDin.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditData;

class TFrmLancDin : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bPgtFatura MEMBER bPgtFatura)
    Q_PROPERTY(bool bAltData MEMBER bAltData)
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(int icodFatura MEMBER icodFatura)
    Q_PROPERTY(double dValorSugest READ valorSugest WRITE setValorSugest)
public:
    explicit TFrmLancDin(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bPgtFatura = false;
    bool bAltData = false;
    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    int icodFatura = -1;
    TCentavos dValorSugest;
    double valorSugest() const { return dValorSugest.Reais(); }
    void setValorSugest(double v) { dValorSugest = TCentavos::DeReais(v); }
    int iCodPgt = -1; // the payment written

    QGroupBox* GrpInforme = nullptr;
    QLabel* LblValor = nullptr;
    QLineEdit* EdtValor = nullptr;
    QLabel* LblData = nullptr;
    TEditData* DataPick = nullptr;
    QPushButton* BtnLancar = nullptr;

public slots:
    void FormShow();
    void BtnLancarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
