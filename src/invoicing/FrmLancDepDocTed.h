#pragma once
// "DEPÓSITO DOC. TED.": a bank deposit or transfer for the invoice in receiving. "Data
// recebimento:" (the server's date; shown only with bAltData), "Bom para:" (the server's date),
// "Valor recebido:" (right-aligned, the suggestion selected, Enter launches), "Banco/ Conta a ser
// creditado:" (typed or chosen; the list read again at each drop) with "..." (the account
// register), "Baixa" (already settled) and "Lançar", off while the deposit is written. A refusal
// keeps the window open with the focus on the field concerned; accepted once the deposit is
// written. Rules: TLancDepDocTed.
#include "invoicing/LancDepDocTed.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TComboAoAbrir;
class TEditData;

class TFrmLancDepDocTed : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bPgtFatura MEMBER bPgtFatura)
    Q_PROPERTY(bool bAltData MEMBER bAltData)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int icodFatura MEMBER icodFatura)
    Q_PROPERTY(double dValorSugest READ valorSugest WRITE setValorSugest)
public:
    explicit TFrmLancDepDocTed(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bPgtFatura = false;
    bool bAltData = false;
    int iCodCli = -1;
    int iCodDiaCxa = -1;
    int iCodCxa = -1;
    int icodFatura = -1;
    TCentavos dValorSugest;
    double valorSugest() const { return dValorSugest.Reais(); }
    void setValorSugest(double v) { dValorSugest = TCentavos::DeReais(v); }
    int iCodPgt = -1; // the payment written

    QLabel* LblData = nullptr;
    TEditData* DataPick = nullptr;
    QLabel* LblBomPara = nullptr;
    TEditData* DatePickBomPara = nullptr;
    QLabel* LblValor = nullptr;
    QLineEdit* EdtValor = nullptr;
    QLabel* LblBanco = nullptr;
    TComboAoAbrir* CmbBanco = nullptr;
    QPushButton* BtnBanco = nullptr; // "..."
    QCheckBox* ChkBaixa = nullptr;
    QPushButton* BtnLancar = nullptr;

public slots:
    void FormShow();
    void CmbBancoDropDown();
    void BtnBancoClick();
    void BtnLancarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
