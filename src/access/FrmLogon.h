#pragma once
// "Logon": after a Logoff the next user signs in, by login and password or by finger, and the
// docked launcher shows exactly what his rights allow. It cannot be dismissed: "&Sair" and
// closing the window end the program.
#include <QDialog>

#include <functional>

class ILeitorDigital;
class QLineEdit;
class QPushButton;
class TDMPrincipal;
class IBotoesLancador;

class TFrmLogon : public QDialog {
    Q_OBJECT
public:
    // botoes: the launcher that takes the user's rights; the window is shown over it.
    // leitor: this PC's fingerprint reader, when it has one.
    TFrmLogon(TDMPrincipal& principal, IBotoesLancador* botoes, QWidget* parent = nullptr, ILeitorDigital* leitor = nullptr);
    ~TFrmLogon() override;

    QLineEdit* EdtLogin = nullptr;   // "Usuário"
    QLineEdit* EdtSenha = nullptr;   // "Senha"
    QPushButton* BtnEntrar = nullptr; // "&Entrar"
    QPushButton* BtnCancelar = nullptr; // "&Sair"
    bool bLeitora = false;            // a fingerprint reader was found

    // What "&Sair" does after the window closes: the application ends.
    std::function<void()> FinalizaPrograma;

    void done(int r) override;
    // The signed-in user's buttons, tabs and "Logoff" on the launcher.
    void FinalizaLogon();

public slots:
    void BtnEntrarClick();
    void BtnSairClick();
    void EdtChange();
    void LeitorComplete(const QByteArray& amostra);

protected:
    void showEvent(class QShowEvent* e) override;
    void keyPressEvent(class QKeyEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;

private:
    TDMPrincipal& m_p;
    IBotoesLancador* m_botoes;
    ILeitorDigital* m_leitor;
    bool m_saindo = false;
};
