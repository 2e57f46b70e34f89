#pragma once
// "Usuário": one user's record (name, login, password, kind, his own mail account). The rules and
// the save are TNovoUsr's.
#include "access/Usuarios.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFrmNovoUsr : public QDialog {
    Q_OBJECT
    // Set by the opener before the window shows.
    Q_PROPERTY(int iCodUsr MEMBER iCodUsr)
    Q_PROPERTY(bool bEditando MEMBER bEditando)
public:
    explicit TFrmNovoUsr(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodUsr = -1;       // the user to edit; 0 or less: a new user
    bool bEditando = false; // the kind cannot be changed (the signed-in user edits himself)
    bool bInsert() const { return m_usr.bInsert; }
    // What the callers read after a save.
    int iCodNovoUser() const { return m_usr.iCodNovoUser; }
    int iCodTipUsr() const { return m_usr.iCodTipUsr; }
    TNovoUsr& Logica() { return m_usr; }

    QLineEdit* EdtNome = nullptr;
    QLineEdit* EdtLogin = nullptr;
    QLineEdit* EdtSenha = nullptr;
    QLineEdit* EdtConfirma = nullptr;
    QComboBox* CmbTipo = nullptr;
    QPushButton* BtnTipo = nullptr;
    QCheckBox* ChkMailPadrao = nullptr;
    QPushButton* BtnMailPadrao = nullptr;
    QLineEdit* EdtMail = nullptr;
    QLineEdit* EdtUsrMail = nullptr;
    QLineEdit* EdtSmtp = nullptr;
    QLineEdit* EdtPorta = nullptr;
    QLineEdit* EdtSenhaMail = nullptr;
    QCheckBox* ChkReqAut = nullptr;
    QLineEdit* EdtUltTst = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnTestar = nullptr;
    QPushButton* BtnBuscaAutomatica = nullptr;
    QPushButton* BtnReativar = nullptr;
    QToolButton* BtnAjuda = nullptr;

public slots:
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnTipoClick();
    void BtnTestarClick();
    void BtnBuscaAutomaticaClick();
    void BtnMailPadraoClick();
    void BtnReativarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abre(int codigo);
    void carregaTipos();
    void mostra();
    TRegistroUsuario leTela();
    void foca(TNovoUsr::TCampo campo);
    // Salva or Testa on what the boxes hold; false when a check or the database stopped it.
    bool executa(bool (TNovoUsr::*acao)(TRegistroUsuario&, TNovoUsr::TCampo&));

    TDMPrincipal& m_p;
    TNovoUsr m_usr;
    TRegistroUsuario m_reg;
    bool m_aberto = false;
};
