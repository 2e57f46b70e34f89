#include "access/FrmLogon.h"

#include "access/FrmLogin.h"
#include "access/Login.h"
#include "database/ErroBanco.h"
#include "platform/LeitorDigital.h"
#include "ui/AcoesLancamento.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/BotoesLancador.h"
#include "core/Mensagens.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmLogon::TFrmLogon(TDMPrincipal& principal, IBotoesLancador* botoes, QWidget* parent, ILeitorDigital* leitor)
    : QDialog(parent), m_p(principal), m_botoes(botoes), m_leitor(leitor)
{
    setObjectName(QStringLiteral("FrmLogon"));
    setWindowTitle(QStringLiteral("Logon"));
    auto* lay = new QVBoxLayout(this);
    CriaCamposLogin(this, lay, EdtLogin, EdtSenha, BtnEntrar, QStringLiteral("&Entrar"), BtnCancelar);
    BtnEntrar->setObjectName(QStringLiteral("BtnEntrar"));
    BtnCancelar->setText(QStringLiteral("&Sair"));
    BtnCancelar->setAutoDefault(false);
    for (QLineEdit* e : {EdtLogin, EdtSenha}) {
        e->setValidator(new TValidadorMaiusculas(e));
        if (auto* form = qobject_cast<QFormLayout*>(e->parentWidget()->layout()->itemAt(0)->layout()))
            if (auto* rotulo = qobject_cast<QLabel*>(form->labelForField(e)))
                rotulo->setText(e == EdtLogin ? QStringLiteral("Usuário") : QStringLiteral("Senha"));
        connect(e, &QLineEdit::textChanged, this, &TFrmLogon::EdtChange);
    }
    BtnEntrar->setEnabled(false);
    resize(360, 150);
    connect(BtnEntrar, &QPushButton::clicked, this, &TFrmLogon::BtnEntrarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmLogon::BtnSairClick);
    FinalizaPrograma = [] { QCoreApplication::quit(); };
}

TFrmLogon::~TFrmLogon()
{
    if (m_leitor)
        m_leitor->ParaCaptura();
}

void TFrmLogon::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Without a reader the window works by password only.
    bLeitora = m_leitor && m_leitor->Conectada();
    if (bLeitora) {
        QPointer<TFrmLogon> eu(this);
        m_leitor->IniciaCaptura([eu](const QByteArray& amostra) {
            if (eu)
                eu->LeitorComplete(amostra);
        });
    }
}

void TFrmLogon::done(int r)
{
    if (m_leitor)
        m_leitor->ParaCaptura();
    QDialog::done(r);
}

void TFrmLogon::keyPressEvent(QKeyEvent* e)
{
    // Esc does not dismiss the window: only signing in or ending the program does.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmLogon::closeEvent(QCloseEvent* e)
{
    // Alt+F4 ends the program, as "&Sair".
    if (result() != QDialog::Accepted && !m_saindo) {
        e->accept();
        BtnSairClick();
        return;
    }
    QDialog::closeEvent(e);
}

void TFrmLogon::EdtChange()
{
    BtnEntrar->setEnabled(!EdtLogin->text().trimmed().isEmpty() && !EdtSenha->text().trimmed().isEmpty());
}

void TFrmLogon::BtnSairClick()
{
    m_saindo = true;
    reject();
    if (FinalizaPrograma)
        FinalizaPrograma();
}

void TFrmLogon::BtnEntrarClick()
{
    if (!BtnEntrar->isEnabled())
        return;
    QString aviso;
    try {
        aviso = TLogin(m_p).Entra(EdtLogin->text(), EdtSenha->text().trimmed());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    if (!aviso.isEmpty()) {
        // "&Entrar" needs both boxes filled, so what is left is the refusal, in the logon's words.
        m_p.Mensagens().Aviso(QStringLiteral("Acesso negado, tente novamente"));
        EdtSenha->setFocus();
        return;
    }
    FinalizaLogon();
    accept();
}

void TFrmLogon::LeitorComplete(const QByteArray& amostra)
{
    if (!TLogin(m_p).EntraDigitalAvisando(*m_leitor, amostra))
        return;
    FinalizaLogon();
    accept();
}

void TFrmLogon::FinalizaLogon()
{
    if (!m_botoes)
        return;
    // Only the screens the user's rights rows allow: a user without rows sees no tagged button.
    m_botoes->DesativaBotoes();
    for (const TLancador::TDireitoBotao& d : TLancador(m_p).DireitosBotoes(m_p.iCodLogado))
        m_botoes->ProcuraBotao(d.iCodSis, d.bVisivel);
    m_botoes->DesativaAbas(m_p.iCodUsr);
    m_botoes->AjustaBtnsAba();
    if (m_p.iCodLogado > 0)
        m_botoes->MostraLogOff();
}
