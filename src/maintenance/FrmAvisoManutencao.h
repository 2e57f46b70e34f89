#pragma once
// "AVISO DE MANUTENÇÃO": before a long migration of the whole database (the new finance, the
// multiple commissions) the user is told what changes and how long it may take, and agrees or
// not. With users registered, agreeing takes the login and password of a user holding the right
// to authorise the maintenance (an administrator's), who becomes the signed-in user. Disagreeing
// stops the program's update. Alt+F4 never closes it.
#include <QDialog>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TDMPrincipal;

// The right a user needs to approve a migration or the re-migration.
constexpr int kTelaAutorizaManutencao = 2249;

// Whether the user holds that right: his own right row, else his kind's, else only the
// administrator kind.
bool PodeAutorizarManutencao(TDMPrincipal& p, int iCodUsr);
// The login group's check, shared by the warning and the ICMS question: the user whose login and
// password these are, holding the right, becomes the signed-in user. False after the notice
// ("Acesso negado, tente novamente" for a wrong pair).
bool AutorizaManutencao(TDMPrincipal& p, const QString& sLogin, const QString& sSenha);

// The login group both windows lay over their plain button: "Usuário", "Senha" (upper case, the
// password masked) and its own button, enabled only with both filled; Enter moves on and presses.
struct TGrupoLogin {
    QGroupBox* grupo = nullptr;
    QLineEdit* EdtUsuario = nullptr;
    QLineEdit* EdtSenha = nullptr;
    QPushButton* btn = nullptr;
    void Cria(QWidget* janela, const QString& sTitulo, const QString& sBotao);
};

// The administrator's approval both windows ask: while nobody is registered a plain button (the
// built-in user is the administrator); once users exist the login group over it, which takes the
// login and password of a user holding the right (AutorizaManutencao). Either way `autorizado`
// is emitted once the approval is given; a refused login clears the password for another try.
class TBlocoAutorizacao : public QWidget {
    Q_OBJECT
public:
    TBlocoAutorizacao(TDMPrincipal& principal, const QString& sBotao, const QString& sTituloLogin, const QString& sBotaoLogin,
                      QWidget* parent);
    QPushButton* btn = nullptr;  // the plain button
    TGrupoLogin login;
    // As the window shows: the group or the plain button, by whether users exist; the focus.
    void Ajusta();

signals:
    void autorizado();

private:
    TDMPrincipal& m_p;
};

class TFrmAvisoManutencao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bFinanceiro MEMBER bFinanceiro)
    Q_PROPERTY(bool bComissoes MEMBER bComissoes)
public:
    explicit TFrmAvisoManutencao(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bFinanceiro = false;
    bool bComissoes = false;
    // The outcome: true stops the update, false lets the maintenance go on.
    bool bProblemas = true;

    QLabel* lblMinutos = nullptr;
    QGroupBox* pnlFinanceiro = nullptr;
    QGroupBox* pnlComissoes = nullptr;
    QPushButton* btnSaibaMais = nullptr;
    QPushButton* btnDiscordar = nullptr;
    TBlocoAutorizacao* autorizacao = nullptr;
    QPushButton* btnConcordar = nullptr; // autorizacao's plain button
    TGrupoLogin login;                   // and its login group

    // The commission migration's estimate: the rows it walks, a minute per thousand.
    static int LinhasComissoes(TDMPrincipal& p);

public slots:
    void btnDiscordarClick();
    void ActFechar();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void concorda();
    TDMPrincipal& m_p;
};
