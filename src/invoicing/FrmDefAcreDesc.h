#pragma once
// "INFORME": the surcharge or discount prompt. The group grpDefine (caption sGrpDefine: "ACRÉSCIMO",
// "DESCONTO"), lblTotal (sLblTotal, "Total da Fatura") with the read-only total, "%" and "R$"
// (right-aligned, "0,00" at first), lblTotalDef (sLblTotalDef, "Total do acréscimo") with the
// amount worked out, and "Aplicar" (also Enter in either field). Rules: TDefAcreDesc.
#include "invoicing/DefAcreDesc.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmDefAcreDesc : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sGrpDefine MEMBER sGrpDefine)
    Q_PROPERTY(QString sLblTotal MEMBER sLblTotal)
    Q_PROPERTY(QString sLblTotalDef MEMBER sLblTotalDef)
    Q_PROPERTY(QString sTipo MEMBER sTipo)
    Q_PROPERTY(double dTotal READ total WRITE setTotal)
public:
    explicit TFrmDefAcreDesc(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sGrpDefine;
    QString sLblTotal = QStringLiteral("Total do Orçamento");
    QString sLblTotalDef;
    QString sTipo;
    TCentavos dTotal;
    double total() const { return dTotal.Reais(); }
    void setTotal(double v) { dTotal = TCentavos::DeReais(v); }

    TDefAcreDesc& Logica() { return m_logica; }
    QGroupBox* grpDefine = nullptr;
    QLabel* lblTotal = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QLabel* LblPorc = nullptr;
    QLineEdit* EdtPorc = nullptr;
    QLabel* LblValor = nullptr;
    QLineEdit* EdtValor = nullptr;
    QLabel* lblTotalDef = nullptr;
    QLineEdit* EdtTotalDef = nullptr;
    QPushButton* BtnAplicar = nullptr;

public slots:
    void FormShow();
    void EdtPorcChange();
    void EdtValorChange();
    void BtnAplicarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostra();
    TDMPrincipal& m_p;
    TDefAcreDesc m_logica;
};
