#pragma once
// The sending accounts' windows: the list "CONTAS DE E-MAIL", the editor of one named account
// "CONTA DE E-MAIL" and the editor of the default account "CONFIGURAÇÃO DO E-MAIL PADRÃO". The
// rules and the saving are TContasEmail's.
#include "online/ContasEmail.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TCampoAutoridade;

// A box whose text is kept in lower case as it is typed (addresses, logins, hosts).
void MinusculasAoDigitar(QLineEdit* e);

// The two editors share their form; the default account has no description.
class TFrmContaEmail : public QDialog {
    Q_OBJECT
public:
    TFrmContaEmail(TDMPrincipal& principal, bool bPadrao, QWidget* parent);

    QLineEdit* EdtNome = nullptr; // named accounts only
    QLineEdit* EdtEmail = nullptr;
    QLineEdit* EdtUsuario = nullptr;
    QLineEdit* EdtSmtp = nullptr;
    QLineEdit* EdtPorta = nullptr;
    QLineEdit* EdtSenha = nullptr; // empty keeps the stored password
    QCheckBox* ChkReqAut = nullptr;
    QLineEdit* EdtUltTst = nullptr;
    TCampoAutoridade* CampoEmailCA = nullptr; // the installation's Email/CA
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnTestar = nullptr;
    QPushButton* BtnBuscaAutomatica = nullptr;
    TRegistroContaEmail Registro() const { return m_reg; }

public slots:
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnTestarClick();
    void BtnBuscaAutomaticaClick();

protected:
    void showEvent(QShowEvent* e) override;
    virtual TRegistroContaEmail abre() = 0;
    TDMPrincipal& m_p;
    TContasEmail m_contas;
    TRegistroContaEmail m_reg;

private:
    void mostra();
    void leTela();
    void foca(TContasEmail::TCampo campo);
    // The edit's Email/CA written, or its refusal told.
    bool gravaAutoridade();
    bool m_padrao;
    bool m_aberto = false;
};

class TFrmNovaCtaEmail : public TFrmContaEmail {
    Q_OBJECT
    Q_PROPERTY(int iCodCta MEMBER iCodCta)
public:
    explicit TFrmNovaCtaEmail(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodCta = -1; // 0 or less: a new account

protected:
    TRegistroContaEmail abre() override;
};

class TFrmCadEmailPadrao : public TFrmContaEmail {
    Q_OBJECT
public:
    explicit TFrmCadEmailPadrao(TDMPrincipal& principal, QWidget* parent = nullptr);

protected:
    TRegistroContaEmail abre() override;
};

class TFrmCadCtasEmail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadCtasEmail(TDMPrincipal& principal, QWidget* parent = nullptr);

    QTableWidget* Grade = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QPushButton* BtnEditar = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnTestar = nullptr;
    QPushButton* BtnFechar = nullptr;
    void Carrega();
    int Selecionada() const; // the code of the selected row; 0 when none

public slots:
    void BtnAdicionarClick();
    void BtnEditarClick();
    void BtnExcluirClick();
    void BtnTestarClick();

private:
    TDMPrincipal& m_p;
    TContasEmail m_contas;
};
