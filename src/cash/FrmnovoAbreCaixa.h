#pragma once
// "ABRIR CAIXA": "Selecione o caixa" (the closed, active, ordinary registers), "Cadastro de
// Caixas" (screen 150), "Restringir caixa ao meu login", "Abrir Caixa", the help menu, and
// "VALORES EM CAIXA" with what the chosen register's last closed day left. An opening closes
// the window with OK. Rules: TAbreCaixa.
#include "cash/AbreCaixa.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFrmnovoAbreCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmnovoAbreCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    TAbreCaixa Abertura;
    QComboBox* CbxCaixa = nullptr;
    QPushButton* BtnCadCaixas = nullptr;  // "Cadastro de Caixas"
    QCheckBox* ChkRestringir = nullptr;   // "Restringir caixa ao meu login"
    QPushButton* BtnAbrirCaixa = nullptr; // "Abrir Caixa"
    QPushButton* BtnAjuda = nullptr;
    QLineEdit* EdtDinheiro = nullptr;
    QLineEdit* EdtCartao = nullptr;
    QLineEdit* EdtCheque = nullptr;

public slots:
    void CbxCaixaChange();
    void BtnCadCaixasClick();
    void BtnAbrirCaixaClick();
    void PreencheCaixas();

private:
    TDMPrincipal& m_p;
};
