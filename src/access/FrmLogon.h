#pragma once
// The logon window after a Logoff: the next user signs in by login and password (TLogin), and
// the docked launcher is set to his rights.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDMPrincipal;
class TFrmBotoes;

class TFrmLogon : public QDialog {
    Q_OBJECT
public:
    // botoes: the launcher that takes the user's rights; the window is shown over it.
    TFrmLogon(TDMPrincipal& principal, TFrmBotoes* botoes, QWidget* parent = nullptr);

    QLineEdit* EdtLogin = nullptr;
    QLineEdit* EdtSenha = nullptr;
    QPushButton* BtnEntrar = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnEntrarClick();

private:
    TDMPrincipal& m_p;
    TFrmBotoes* m_botoes;
};
