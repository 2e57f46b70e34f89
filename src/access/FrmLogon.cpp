#include "access/FrmLogon.h"

#include "access/FrmLogin.h"
#include "access/Login.h"
#include "database/ErroBanco.h"
#include "shell/DMPrincipal.h"
#include "shell/FrmBotoes.h"
#include "shell/Mensagens.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmLogon::TFrmLogon(TDMPrincipal& principal, TFrmBotoes* botoes, QWidget* parent)
    : QDialog(parent), m_p(principal), m_botoes(botoes)
{
    setObjectName(QStringLiteral("FrmLogon"));
    setWindowTitle(QStringLiteral("Logon"));
    auto* lay = new QVBoxLayout(this);
    CriaCamposLogin(this, lay, EdtLogin, EdtSenha, BtnEntrar, QStringLiteral("Entrar"), BtnCancelar);
    BtnEntrar->setObjectName(QStringLiteral("BtnEntrar"));
    resize(340, 140);
    connect(BtnEntrar, &QPushButton::clicked, this, &TFrmLogon::BtnEntrarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmLogon::BtnEntrarClick()
{
    QString aviso;
    try {
        aviso = TLogin(m_p).Entra(EdtLogin->text(), EdtSenha->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Aviso(aviso);
        (EdtLogin->text().trimmed().isEmpty() ? EdtLogin : EdtSenha)->setFocus();
        return;
    }
    // The signed-in user's rights on the docked launcher: buttons by launcher code, tabs, layout.
    if (m_botoes) {
        m_botoes->AplicaUsuario();
        m_botoes->BtnLogOff->show();
    }
    accept();
}
