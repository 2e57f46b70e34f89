#pragma once
// The Simples Nacional issuer's IBS/CBS settings: the company's regime for them beside its CRT
// (written as emit/tpRegimeIBSCBS) and the effective rates its accountant gives for the items'
// gTribSN (pIBSSN, pCBSSN). Rules: taxes/IbsCbsSimples.h.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmIbsCbsSimples : public QDialog {
    Q_OBJECT
public:
    explicit TFrmIbsCbsSimples(TDMPrincipal& principal, QWidget* parent = nullptr);

    QComboBox* CmbTpRegime = nullptr;
    QLineEdit* EdtAlqIbsSN = nullptr;
    QLineEdit* EdtAlqCbsSN = nullptr;
    QPushButton* BtnGravar = nullptr;
    QPushButton* BtnFechar = nullptr;

public slots:
    // False (told) for a rate that is no rate or when the database refuses the writing.
    bool BtnGravarClick();

private:
    TDMPrincipal& m_p;
};
