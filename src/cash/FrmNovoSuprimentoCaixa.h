#pragma once
// "SUPRIMENTO DE CAIXA": the register's description; the amount, the observation (50 characters)
// and the source account ("Origem - Banco/Conta", a pick-only list rebuilt each time it drops
// down); "Lançar" and "Cancelar". Opened by the cash screen with iCodCxa and iCodDiaCxa; closes
// itself once the supply is booked and its receipt printed. Rules: TSuprimento.
#include "cash/Suprimento.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TComboAoAbrir;

class TFrmNovoSuprimentoCaixa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
public:
    explicit TFrmNovoSuprimentoCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    TSuprimento Suprimento;

    QGroupBox* GrpCaixa = nullptr;
    QLineEdit* EdtCaixa = nullptr;
    QGroupBox* GrpDados = nullptr;
    QLineEdit* EdtValdin = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    TComboAoAbrir* cmbBcoCta = nullptr;
    QPushButton* btnLancar = nullptr;
    QPushButton* btnCancelar = nullptr;

public slots:
    void FormShow();
    void cmbBcoCtaDropDown();
    void btnCancelarClick();
    void btnLancarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrado = false;
};
