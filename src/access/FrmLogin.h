#pragma once
// The login window. Its creation connects the databases; its timer brings the schema up to date
// and then signs in the built-in user, or asks a registered user's login and password.
#include <QDialog>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class ILeitorDigital;
class TDMPrincipal;

// The LOGIN and SENHA fields with the default button and "Cancelar" under them, added to lay:
// the login window and the identification dialog ask for a user the same way.
void CriaCamposLogin(QWidget* janela, QBoxLayout* lay, QLineEdit*& EdtLogin, QLineEdit*& EdtSenha, QPushButton*& BtnOk,
                     const QString& textoOk, QPushButton*& BtnCancelar);

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    // leitor: this PC's fingerprint reader, when it has one; a registered user may then sign in
    // by finger as well.
    explicit TfrmLogin(TDMPrincipal& principal, QWidget* parent = nullptr, ILeitorDigital* leitor = nullptr);
    ~TfrmLogin() override;
    void done(int r) override;

    // Shows the window modally; not Accepted when the start must be abandoned or nobody signed in.
    int Executa();
    bool FalhouConexao() const { return m_falhou; }

    QLineEdit* EdtLogin = nullptr;
    QLineEdit* EdtSenha = nullptr;
    QPushButton* BtnEntrar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QProgressBar* PrgScripts = nullptr;
    QLabel* LblStatus = nullptr;
    QTimer* TM1 = nullptr;

public slots:
    void TM1Timer();
    void BtnEntrarClick();
    void LeitorComplete(const QByteArray& amostra);

private:
    void paraLeitor();
    TDMPrincipal& m_p;
    ILeitorDigital* m_leitor;
    bool m_falhou = false;
};
