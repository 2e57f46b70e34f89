#pragma once
// "CONFIGURADOR DE E-MAIL": finds working SMTP settings from an address and a password
// (TConfiguraEmail). Closes with OK when it found them; the opener reads them from the sender.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmConfigurarEmail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfigurarEmail(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* EdtEmail = nullptr;
    QLineEdit* EdtSenha = nullptr;
    QLineEdit* EdtUsuario = nullptr;
    QPlainTextEdit* MemoLog = nullptr;
    QPushButton* BtnBusca = nullptr;

public slots:
    void BtnBuscaClick();

    // The finder opened over pai with the address typed, then "Deseja utilizar a configuração de
    // e-mail encontrada pelo sistema?": true when the user took what it found (the sender's
    // TEmail::sCfg... values), for the opener to put into its boxes unsaved.
    static bool Busca(TDMPrincipal& principal, QWidget* pai, const QString& sEmail);

private:
    TDMPrincipal& m_p;
};
