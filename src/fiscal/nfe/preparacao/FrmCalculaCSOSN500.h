#pragma once
// "CÁLCULO DO CSOSN 500" ("CALCULO ICMS ST" for a normal-regime line): the ICMS ST retained
// earlier on the current product line, opened by class name with
//   dValorProd (double) the line's total plus its freight, shown in "Valor do produto:";
//   bNFCE      (bool)   the line belongs to the NFC-e window.
// "Concluir" writes the base and the amount into pLinha's CM_BC_ICMS_ST_RET_ANT and
// CM_TOT_ICMS_ST_RET_ANT and ends with OK; the opener saves the line. An input that is no number
// keeps the dialog open on that field and writes nothing. The arithmetic is CalculaCSOSN500.h.
#include "fiscal/nfe/preparacao/CalculaCSOSN500.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDMPrincipal;
class TRegistroNFe;

class TFrmCalculaCSOSN500 : public QDialog {
    Q_OBJECT
    Q_PROPERTY(double dValorProd MEMBER dValorProd)
    Q_PROPERTY(bool bNFCE MEMBER bNFCE)
public:
    explicit TFrmCalculaCSOSN500(TDMPrincipal& principal, QWidget* parent = nullptr);

    double dValorProd = 0;
    bool bNFCE = false;
    TRegistroNFe* pLinha = nullptr;

    QLineEdit* EdtValorProd = nullptr;
    QLineEdit* EdtIVA = nullptr;
    QLineEdit* EdtAliqInterna = nullptr;
    QLineEdit* EdtAliqPropria = nullptr;
    QLineEdit* EdtBCRetido = nullptr;  // read-only
    QLineEdit* EdtSTRetido = nullptr;  // read-only
    QPushButton* BtnConcluir = nullptr;

    // The last figures computed (0 while an input is refused or not above 0).
    TResultadoCSOSN500 Resultado;

public slots:
    // Recomputes from the fields; false (the notice shown, the field focused) for an invalid one.
    bool Calcula();
    void BtnConcluirClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* entrada(const char* nome);

    TDMPrincipal& m_p;
};
