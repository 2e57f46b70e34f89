#pragma once
// "SANGRIA DE CAIXA": the register's description and, behind "Mostrar", the cash, card and cheque
// it holds; the cash amount to take, "Sangria total" for the cards and for the cheques (the tick
// decides, the box only shows the amount), the observation (50 characters), "Efetuar" and
// "Cancelar". Opened by the cash screen with iCodCxa and iCodDiaCxa; closes itself once the bleed
// is booked and its receipt printed. Rules: TSangria.
#include "cash/Sangria.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFrmNovoSangriaCaixa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
public:
    explicit TFrmNovoSangriaCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    TSangria Sangria;

    QGroupBox* GrpCaixa = nullptr;
    QLineEdit* EdtCaixa = nullptr;
    QGroupBox* GrpValoresCaixa = nullptr;
    QLabel* LblTotDin = nullptr;
    QLabel* LblTotCard = nullptr;
    QLabel* LblTotChq = nullptr;
    QLineEdit* EdtTotDin = nullptr;
    QLineEdit* EdtTotCard = nullptr;
    QLineEdit* EdtTotChq = nullptr;
    QPushButton* BtnMostraOculta = nullptr;
    QGroupBox* GrpValoresSangria = nullptr;
    QLineEdit* EdtValdin = nullptr;
    QLineEdit* EdtValCard = nullptr;
    QLineEdit* EdtValChq = nullptr;
    QCheckBox* chkCartao = nullptr;
    QCheckBox* chkCheque = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btnLancar = nullptr;
    QPushButton* btnCancelar = nullptr;

public slots:
    void FormShow();
    void BtnMostraOcultaClick();
    void chkCartaoMouseUp();
    void chkChequeMouseUp();
    void btnCancelarClick();
    void btnLancarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraTotais(bool bMostra);
    TDMPrincipal& m_p;
    bool m_mostrado = false;
};
