#include "access/FrmLogin.h"

#include "access/Config.h"
#include "access/Login.h"
#include "database/ErroBanco.h"
#include "platform/LeitorDigital.h"
#include "context/DMPrincipal.h"
#include "core/Calendario.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmLogin::TfrmLogin(TDMPrincipal& principal, QWidget* parent, ILeitorDigital* leitor)
    : QDialog(parent), m_p(principal), m_leitor(leitor)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));

    auto* lay = new QVBoxLayout(this);
    LblStatus = new QLabel(QStringLiteral("Conectando à base de dados..."), this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    PrgScripts = new QProgressBar(this);
    PrgScripts->setObjectName(QStringLiteral("PrgScripts"));
    lay->addWidget(LblStatus);
    lay->addWidget(PrgScripts);
    CriaCamposLogin(this, lay, EdtLogin, EdtSenha, BtnEntrar, QStringLiteral("Entrar"), BtnCancelar);
    BtnEntrar->setObjectName(QStringLiteral("BtnEntrar"));
    for (QWidget* w : {static_cast<QWidget*>(EdtLogin), static_cast<QWidget*>(EdtSenha), static_cast<QWidget*>(BtnEntrar)})
        w->setEnabled(false);
    resize(360, 200);

    connect(BtnEntrar, &QPushButton::clicked, this, &TfrmLogin::BtnEntrarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    TM1 = new QTimer(this);
    TM1->setObjectName(QStringLiteral("TM1"));
    TM1->setSingleShot(true);
    TM1->setInterval(0);
    connect(TM1, &QTimer::timeout, this, &TfrmLogin::TM1Timer);

    m_p.RegistraAbertura(QStringLiteral("LOGIN - CONECTA BD"));
    try {
        m_p.AtualizaDatabase();
    } catch (const std::exception& e) {
        // A server that cannot answer (its service stopped, a wrong password) ends the start.
        m_p.Mensagens().Erro(QString::fromUtf8(e.what()));
        m_p.bProblemas = true;
    }
    m_falhou = m_p.bProblemas;
    m_p.RegistraAbertura(m_falhou ? QStringLiteral("LOGIN - CONECTA BD [FALHA]") : QStringLiteral("LOGIN - CONECTA BD [OK]"));
}

void CriaCamposLogin(QWidget* janela, QBoxLayout* lay, QLineEdit*& EdtLogin, QLineEdit*& EdtSenha, QPushButton*& BtnOk,
                     const QString& textoOk, QPushButton*& BtnCancelar)
{
    auto* form = new QFormLayout;
    EdtLogin = new QLineEdit(janela);
    EdtLogin->setObjectName(QStringLiteral("EdtLogin"));
    EdtLogin->setMaxLength(30);
    EdtSenha = new QLineEdit(janela);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtSenha->setMaxLength(30);
    form->addRow(QStringLiteral("LOGIN:"), EdtLogin);
    form->addRow(QStringLiteral("SENHA:"), EdtSenha);
    BtnOk = new QPushButton(textoOk, janela);
    BtnOk->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), janela);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    lay->addLayout(form);
    lay->addLayout(botoes);
}

int TfrmLogin::Executa()
{
    if (m_falhou) {
        if (!m_p.bEmbarcado)
            m_p.Mensagens().Aviso(QStringLiteral("Não foi possível iniciar o sistema. O programa será finalizado."));
        return QDialog::Rejected;
    }
    TM1->start();
    return exec();
}

void TfrmLogin::TM1Timer()
{
    m_p.RegistraAbertura(QStringLiteral("LOGIN - TM1"));
    LblStatus->setText(QStringLiteral("Atualizando a base de dados..."));
    // The settings' database objects, once the tables they read have come with the scripts.
    const bool ok = m_p.ExecutaScriptsPendentes(
        [this](int feitos, int total, const QString&) {
            PrgScripts->setMaximum(qMax(total, 1));
            PrgScripts->setValue(feitos);
            QApplication::processEvents();
        },
        [this] { TConfig::AjustaObjetos(m_p); });
    if (!ok) {
        m_p.bProblemas = true;
        reject();
        return;
    }
    // A shop's amendment of the calendar that could not be read is told at every start until it
    // is corrected: its rules go on with the program's dates meanwhile.
    if (const QStringList p = Calendario::Problemas(); !p.isEmpty())
        m_p.Mensagens().Aviso(QStringLiteral("As emendas do calendário (Calendario.csv desta ou de outra estação da loja) "
                                             "têm linhas que não foram usadas:\n\n%1")
                                  .arg(p.join(QLatin1Char('\n'))),
                              QStringLiteral("Calendário"));
    TLogin login(m_p);
    try {
        m_p.RegistraAbertura(QStringLiteral("LOGIN - INFO BACKUP"));
        login.VerificaLembreteBackup();
        m_p.AbreCfgGer();
        m_p.AbreAut();
        m_p.RegistraAbertura(QStringLiteral("LOGIN - LEMBRETES"));
        login.DefineLembretes();
        if (!login.TemUsuarios()) {
            login.EntraSistema();
            accept();
            return;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        m_p.bProblemas = true;
        reject();
        return;
    }
    if (m_p.bScriptsOnly) {
        // Nobody signs in: the program ends as soon as the main window first shows.
        accept();
        return;
    }
    PrgScripts->hide();
    LblStatus->setText(QStringLiteral("Identifique-se"));
    for (QWidget* w : {static_cast<QWidget*>(EdtLogin), static_cast<QWidget*>(EdtSenha), static_cast<QWidget*>(BtnEntrar)})
        w->setEnabled(true);
    EdtLogin->setFocus();
    if (m_leitor && m_leitor->Conectada()) {
        QPointer<TfrmLogin> eu(this);
        m_leitor->IniciaCaptura([eu](const QByteArray& amostra) {
            if (eu)
                eu->LeitorComplete(amostra);
        });
    }
}

TfrmLogin::~TfrmLogin()
{
    paraLeitor();
}

void TfrmLogin::done(int r)
{
    paraLeitor();
    QDialog::done(r);
}

void TfrmLogin::paraLeitor()
{
    if (m_leitor)
        m_leitor->ParaCaptura();
}

void TfrmLogin::LeitorComplete(const QByteArray& amostra)
{
    if (TLogin(m_p).EntraDigitalAvisando(*m_leitor, amostra))
        accept();
}

void TfrmLogin::BtnEntrarClick()
{
    TLogin login(m_p);
    QString aviso;
    try {
        aviso = login.Entra(EdtLogin->text(), EdtSenha->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Aviso(aviso);
        (EdtLogin->text().trimmed().isEmpty() ? EdtLogin : EdtSenha)->setFocus();
        return;
    }
    accept();
}
