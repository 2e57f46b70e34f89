#pragma once
// "RECEBIMENTO PREVISTO": the planned receipts of the invoice in receiving. "Bom para da primeira
// parcela:" (the server's date), "Valor a ser parcelado:" (right-aligned, the suggestion
// selected, Enter launches), "Nº de parcelas:" ("1") and "F2 - Lançar parcelas" (also F2), off
// while the instalments are written. A refusal keeps the window open with the focus on the
// field concerned; accepted once the instalments are written. Rules: TLancPrevisto.
#include "invoicing/LancPrevisto.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TEditData;

class TFrmLancPrevisto : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(double dValorSugest READ valorSugest WRITE setValorSugest)
public:
    explicit TFrmLancPrevisto(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodFatura = -1;
    int iCodCli = -1;
    int iCodDiaCxa = -1;
    int iCodCxa = -1;
    TCentavos dValorSugest;
    double valorSugest() const { return dValorSugest.Reais(); }
    void setValorSugest(double v) { dValorSugest = TCentavos::DeReais(v); }
    int iParcelasLancadas = 0; // how many instalments were written

    QLabel* LblBomPara = nullptr;
    TEditData* DatePickBomPara = nullptr;
    QLabel* LblValor = nullptr;
    QLineEdit* EdtValor = nullptr;
    QLabel* LblParcelas = nullptr;
    QLineEdit* EdtParcelas = nullptr;
    QPushButton* BtnLancar = nullptr;

public slots:
    void FormShow();
    void BtnLancarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
