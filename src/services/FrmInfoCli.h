#pragma once
// "TELEFONES DO CLIENTE": the phones of the customer in the property "iCodCli", read only. The
// document windows open it from their customer label or field.
#include "services/InfoCli.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmInfoCli : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
public:
    explicit TFrmInfoCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCli = -1;

    QLineEdit* EdtTel1 = nullptr;
    QLineEdit* EdtTel2 = nullptr;
    QLineEdit* EdtRadio = nullptr;
    QComboBox* CmbOpeCel1 = nullptr;
    QLineEdit* EdtCel1 = nullptr;
    QComboBox* CmbOpeCel2 = nullptr;
    QLineEdit* EdtCel2 = nullptr;
    QLineEdit* EdtComercial = nullptr;
    QLineEdit* EdtRamal = nullptr;
    QLineEdit* EdtFax = nullptr;
    QPushButton* BtnOk = nullptr;

public slots:
    void FormShow();
    void BtnOkClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TInfoCli m_logica;
    bool m_mostrada = false;
};
