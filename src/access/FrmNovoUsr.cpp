#include "access/FrmNovoUsr.h"

#include "access/FrmCadTipUser.h"
#include "access/FrmNovoCadUser.h"
#include "online/ConfiguraEmail.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/Email.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "context/NaoMostrar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QLineEdit* edit(QWidget* pai, const char* nome, int tamanho, bool maiusculas = false, bool senha = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    if (maiusculas)
        e->setValidator(new TValidadorMaiusculas(e));
    if (senha)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}
} // namespace

// The launcher's "Usuário Atual" (it sets iCodUsr and bEditando).
REGISTRA_JANELA(TFrmNovoUsr);

TFrmNovoUsr::TFrmNovoUsr(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_usr(principal)
{
    setObjectName(QStringLiteral("FrmNovoUsr"));
    setWindowTitle(QStringLiteral("Usuário"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    EdtNome = edit(this, "EdtNome", 100, true);
    EdtLogin = edit(this, "EdtLogin", 30, true);
    EdtLogin->setToolTip(QStringLiteral("Nome/Apelido utilizado para acessar o sistema"));
    EdtSenha = edit(this, "EdtSenha", 30, true, true);
    EdtConfirma = edit(this, "EdtConfirma", 30, true, true);
    CmbTipo = new QComboBox(this);
    CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
    CmbTipo->setEditable(true);
    CmbTipo->setInsertPolicy(QComboBox::NoInsert);
    CmbTipo->setMaxVisibleItems(15);
    BtnTipo = botao(this, "BtnTipo", QStringLiteral("..."));
    auto* layTipo = new QHBoxLayout;
    layTipo->addWidget(CmbTipo, 1);
    layTipo->addWidget(BtnTipo);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome do usuário"), EdtNome);
    form->addRow(QStringLiteral("Login"), EdtLogin);
    form->addRow(QStringLiteral("Senha"), EdtSenha);
    form->addRow(QStringLiteral("Confirmar Senha"), EdtConfirma);
    form->addRow(QStringLiteral("Tipo de usuário"), layTipo);

    auto* grpMail = new QGroupBox(QStringLiteral("E-mail"), this);
    grpMail->setObjectName(QStringLiteral("GrpMail"));
    ChkMailPadrao = new QCheckBox(QStringLiteral("Usar e-mail padrão"), grpMail);
    ChkMailPadrao->setObjectName(QStringLiteral("ChkMailPadrao"));
    BtnMailPadrao = botao(grpMail, "BtnMailPadrao", QStringLiteral("..."));
    EdtMail = edit(grpMail, "EdtMail", 200);
    EdtUsrMail = edit(grpMail, "EdtUsrMail", 200);
    EdtUsrMail->setToolTip(QStringLiteral("<Normalmente igual ao campo e-mail>"));
    EdtSmtp = edit(grpMail, "EdtSmtp", 200);
    EdtPorta = edit(grpMail, "EdtPorta", 5);
    // The stored password is never shown: the box stays empty unless a new one is typed.
    EdtSenhaMail = edit(grpMail, "EdtSenhaMail", 30, false, true);
    ChkReqAut = new QCheckBox(QStringLiteral("Requer autenticação"), grpMail);
    ChkReqAut->setObjectName(QStringLiteral("ChkReqAut"));
    EdtUltTst = edit(grpMail, "EdtUltTst", 10);
    EdtUltTst->setReadOnly(true);
    auto* layPadrao = new QHBoxLayout;
    layPadrao->addWidget(ChkMailPadrao, 1);
    layPadrao->addWidget(BtnMailPadrao);
    auto* formMail = new QFormLayout(grpMail);
    formMail->addRow(layPadrao);
    formMail->addRow(QStringLiteral("E-mail"), EdtMail);
    formMail->addRow(QStringLiteral("Usuário"), EdtUsrMail);
    formMail->addRow(QStringLiteral("SMTP"), EdtSmtp);
    formMail->addRow(QStringLiteral("Porta"), EdtPorta);
    formMail->addRow(QStringLiteral("Senha do e-mail"), EdtSenhaMail);
    formMail->addRow(ChkReqAut);
    formMail->addRow(QStringLiteral("Último teste com sucesso"), EdtUltTst);
    BtnTestar = botao(grpMail, "BtnTestar", QStringLiteral("Testar"));
    BtnBuscaAutomatica = botao(grpMail, "BtnBuscaAutomatica", QStringLiteral("Busca Automática"));
    auto* layTeste = new QHBoxLayout;
    layTeste->addWidget(BtnBuscaAutomatica);
    layTeste->addWidget(BtnTestar);
    formMail->addRow(layTeste);

    BtnReativar = botao(this, "BtnReativar", QStringLiteral("Reativar mensagens \"Não mostrar\""));
    BtnAjuda = CriaBotaoAjuda(m_p, this, {73, 72, 74});
    BtnSalvar = botao(this, "BtnSalvar", QStringLiteral("Salvar"));
    BtnCancelar = botao(this, "BtnCancelar", QStringLiteral("Cancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnAjuda);
    botoes->addWidget(BtnReativar);
    botoes->addStretch(1);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(grpMail);
    lay->addLayout(botoes);
    resize(520, 560);
    // Enter belongs to the field it is typed in (the search, a grid cell), never to a button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmNovoUsr::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmNovoUsr::BtnCancelarClick);
    connect(BtnTipo, &QPushButton::clicked, this, &TFrmNovoUsr::BtnTipoClick);
    connect(BtnTestar, &QPushButton::clicked, this, &TFrmNovoUsr::BtnTestarClick);
    connect(BtnBuscaAutomatica, &QPushButton::clicked, this, &TFrmNovoUsr::BtnBuscaAutomaticaClick);
    connect(BtnMailPadrao, &QPushButton::clicked, this, &TFrmNovoUsr::BtnMailPadraoClick);
    connect(BtnReativar, &QPushButton::clicked, this, &TFrmNovoUsr::BtnReativarClick);
}

void TFrmNovoUsr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberto)
        return;
    m_aberto = true;
    // A user who may not edit the access control and opens his own record (a mail sender does)
    // keeps his kind: the kind decides the rights he gets when they are redefined, and the kind
    // register edits every kind's rights. The user list is opened only by who may.
    const bool proprio = iCodUsr > 0 && iCodUsr == m_p.iCodLogado;
    const bool podeTipo = !bEditando && !(proprio && !m_p.TemAutorizacaoAcesso(TelasAcesso::ControleAcesso));
    CmbTipo->setEnabled(podeTipo);
    BtnTipo->setEnabled(podeTipo);
    carregaTipos();
    abre(iCodUsr);
    EdtNome->setFocus();
}

void TFrmNovoUsr::carregaTipos()
{
    const QString atual = CmbTipo->currentText();
    CmbTipo->clear();
    CmbTipo->addItems(m_usr.Tipos());
    CmbTipo->setCurrentIndex(-1);
    CmbTipo->setEditText(atual);
}

void TFrmNovoUsr::abre(int codigo)
{
    m_reg = m_usr.Abre(codigo);
    mostra();
}

void TFrmNovoUsr::mostra()
{
    EdtNome->setText(m_reg.sNome);
    EdtLogin->setText(m_reg.sLogin);
    EdtSenha->setText(m_reg.sSenha);
    EdtConfirma->setText(m_reg.sConfirma);
    const int i = CmbTipo->findText(m_reg.sTipo);
    CmbTipo->setCurrentIndex(i);
    CmbTipo->setEditText(m_reg.sTipo);
    ChkMailPadrao->setChecked(m_reg.bMailPadrao);
    EdtMail->setText(m_reg.sMail);
    EdtUsrMail->setText(m_reg.sUsrMail);
    EdtSmtp->setText(m_reg.sSmtp);
    EdtPorta->setText(m_reg.sPorta);
    EdtSenhaMail->setText(m_reg.sSenhaMail);
    EdtSenhaMail->setPlaceholderText(m_reg.bSenhaMailGuardada ? QStringLiteral("(senha guardada)") : QString());
    ChkReqAut->setChecked(m_reg.bReqAut);
    EdtUltTst->setText(m_reg.dUltTst.isValid() ? m_reg.dUltTst.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

TRegistroUsuario TFrmNovoUsr::leTela()
{
    TRegistroUsuario r = m_reg;
    r.sNome = EdtNome->text();
    r.sLogin = EdtLogin->text();
    r.sSenha = EdtSenha->text();
    r.sConfirma = EdtConfirma->text();
    r.sTipo = CmbTipo->currentText();
    r.bMailPadrao = ChkMailPadrao->isChecked();
    r.sMail = EdtMail->text();
    r.sUsrMail = EdtUsrMail->text();
    r.sSmtp = EdtSmtp->text();
    r.sPorta = EdtPorta->text();
    r.sSenhaMail = EdtSenhaMail->text();
    r.bReqAut = ChkReqAut->isChecked();
    return r;
}

void TFrmNovoUsr::foca(TNovoUsr::TCampo campo)
{
    using C = TNovoUsr::TCampo;
    QWidget* w = nullptr;
    switch (campo) {
    case C::Nenhum: return;
    case C::Nome: w = EdtNome; break;
    case C::Login: w = EdtLogin; EdtLogin->selectAll(); break;
    case C::Senha: w = EdtSenha; break;
    case C::Confirma: w = EdtConfirma; break;
    case C::Tipo: w = CmbTipo; break;
    case C::Mail: w = EdtMail; break;
    case C::UsrMail: w = EdtUsrMail; break;
    case C::Smtp: w = EdtSmtp; break;
    case C::Porta: w = EdtPorta; EdtPorta->selectAll(); break;
    case C::SenhaMail: w = EdtSenhaMail; break;
    }
    w->setFocus();
}

bool TFrmNovoUsr::executa(bool (TNovoUsr::*acao)(TRegistroUsuario&, TNovoUsr::TCampo&))
{
    TRegistroUsuario r = leTela();
    TNovoUsr::TCampo campo = TNovoUsr::TCampo::Nenhum;
    bool ok = false;
    if (!TentaBanco(m_p, [&] { ok = (m_usr.*acao)(r, campo); }))
        return false;
    if (!ok) {
        // The fields the checks changed (a mismatched password empties both boxes).
        EdtSenha->setText(r.sSenha);
        EdtConfirma->setText(r.sConfirma);
        CmbTipo->setEditText(r.sTipo);
        foca(campo);
        return false;
    }
    m_reg = r;
    iCodUsr = m_reg.iCodUsr;
    return true;
}

void TFrmNovoUsr::BtnSalvarClick()
{
    if (!executa(&TNovoUsr::Salva))
        return;
    bool finaliza = false;
    if (m_usr.UnicoUsuario())
        finaliza = m_p.Mensagens().Pergunta(QStringLiteral("Para que as alterações feitas tenham efeito é necessário fechar e abrir o "
                                                           "sistema novamente.\rDeseja finalizar o sistema agora?"),
                                            QStringLiteral("Pergunta"));
    accept();
    if (finaliza)
        QCoreApplication::quit();
}

void TFrmNovoUsr::BtnCancelarClick()
{
    reject();
}

void TFrmNovoUsr::BtnTipoClick()
{
    const TRegistroUsuario digitado = leTela();
    iCodUsr = m_reg.iCodUsr;
    {
        TFrmCadTipUser tipos(m_p, this);
        tipos.exec();
    }
    carregaTipos();
    if (m_usr.bInsert) {
        m_reg = digitado;
        mostra();
    } else {
        abre(iCodUsr);
    }
}

void TFrmNovoUsr::BtnTestarClick()
{
    if (!executa(&TNovoUsr::Testa))
        return;
    mostra();
    // m_usr.bPedeEmailPadrao: the standard-account window (TFrmCadEmailPadrao) opens here once
    // it is part of the program.
}

// The provider's settings found for the address typed go into the account boxes, unsaved.
void TFrmNovoUsr::BtnBuscaAutomaticaClick()
{
    if (!ConfiguradorEmail::Busca(m_p, this, EdtMail->text()))
        return;
    const TEmail& email = TEmail::De(m_p);
    EdtMail->setText(email.sCfgEmail);
    EdtUsrMail->setText(email.sCfgUsuario);
    EdtSmtp->setText(email.sCfgSMTP);
    EdtSenhaMail->setText(email.sCfgSenha);
    EdtPorta->setText(email.sCfgPorta);
    ChkReqAut->setChecked(email.sCfgAutentica == QLatin1String("S"));
}

void TFrmNovoUsr::BtnMailPadraoClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadEmailPadrao"), m_p, this);
}

void TFrmNovoUsr::BtnReativarClick()
{
    // The signed-in user's silenced notices, whoever's record this is.
    TentaBanco(m_p, [this] { ReativaMensagens(m_p); });
}
