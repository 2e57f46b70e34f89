#include "online/FrmConfigurarEmail.h"

#include "online/ConfiguraEmail.h"
#include "online/FrmContasEmail.h"
#include "context/DMPrincipal.h"
#include "ui/Email.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmConfigurarEmail::TFrmConfigurarEmail(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmConfigurarEmail"));
    setWindowTitle(QStringLiteral("CONFIGURADOR DE E-MAIL"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    auto minusculas = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(200);
        MinusculasAoDigitar(e);
        return e;
    };
    EdtEmail = minusculas("EdtEmail");
    EdtSenha = minusculas("EdtSenha");
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtUsuario = minusculas("EdtUsuario");
    EdtUsuario->setToolTip(QStringLiteral("<Normalmente igual ao campo e-mail>"));
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    MemoLog->setPlainText(s("Informe os campos acima e clique em: BUSCA AUTOMÁTICA"));
    BtnBusca = new QPushButton(s("Busca Automática"), this);
    BtnBusca->setObjectName(QStringLiteral("BtnBusca"));
    BtnBusca->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("E-mail:"), EdtEmail);
    form->addRow(QStringLiteral("Senha:"), EdtSenha);
    form->addRow(s("Usuário:"), EdtUsuario);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(BtnBusca);
    lay->addWidget(MemoLog, 1);
    resize(520, 460);

    connect(EdtEmail, &QLineEdit::editingFinished, this, [this] { EdtUsuario->setText(EdtEmail->text()); });
    connect(EdtSenha, &QLineEdit::returnPressed, this, &TFrmConfigurarEmail::BtnBuscaClick);
    connect(BtnBusca, &QPushButton::clicked, this, &TFrmConfigurarEmail::BtnBuscaClick);
}

void TFrmConfigurarEmail::BtnBuscaClick()
{
    BtnBusca->setEnabled(false);
    QString usuario = EdtUsuario->text();
    QStringList log;
    int campo = 0;
    TEmail::De(m_p).pJanela = this;
    const bool ok = TConfiguraEmail(m_p).BuscaAutomatica(EdtEmail->text(), EdtSenha->text(), usuario, log, campo);
    BtnBusca->setEnabled(true);
    EdtUsuario->setText(usuario);
    if (!log.isEmpty())
        MemoLog->setPlainText(log.join(QLatin1Char('\n')));
    if (ok) {
        accept();
        return;
    }
    QLineEdit* foco = campo == 1 ? EdtEmail : campo == 2 ? EdtSenha : campo == 3 ? EdtUsuario : nullptr;
    if (foco) {
        foco->setFocus();
        foco->selectAll();
    }
}

REGISTRA_JANELA(TFrmConfigurarEmail);

bool TFrmConfigurarEmail::Busca(TDMPrincipal& principal, QWidget* pai, const QString& sEmail)
{
    TFrmConfigurarEmail janela(principal, pai);
    janela.EdtEmail->setText(sEmail);
    janela.EdtUsuario->setText(sEmail);
    if (janela.exec() != QDialog::Accepted)
        return false;
    return principal.Mensagens().Pergunta(s("Deseja utilizar a configuração de e-mail encontrada pelo sistema?"), kPergunta);
}

bool ConfiguradorEmail::Busca(TDMPrincipal& principal, QWidget* pai, const QString& sEmail)
{
    return TFrmConfigurarEmail::Busca(principal, pai, sEmail);
}
