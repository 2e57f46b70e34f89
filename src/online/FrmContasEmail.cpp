#include "online/FrmContasEmail.h"
#include "ui/CampoAutoridade.h"

#include "online/FrmConfigurarEmail.h"

#include "context/DMPrincipal.h"
#include "ui/Email.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

void MinusculasAoDigitar(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t == t.toLower())
            return;
        const int c = e->cursorPosition();
        e->setText(t.toLower());
        e->setCursorPosition(c);
    });
}

namespace {

QLineEdit* contaEdit(QWidget* pai, const char* nome, int tamanho, bool minusculas)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    if (minusculas)
        MinusculasAoDigitar(e);
    return e;
}

QPushButton* contaBotao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---- the editors ---------------------------------------------------------------------------------

TFrmContaEmail::TFrmContaEmail(TDMPrincipal& principal, bool bPadrao, QWidget* parent)
    : QDialog(parent), m_p(principal), m_contas(principal), m_padrao(bPadrao)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    auto* form = new QFormLayout;
    if (!bPadrao) {
        EdtNome = contaEdit(this, "EdtNome", 50, true);
        EdtNome->setPlaceholderText(QStringLiteral("Ex: Financeiro - Oficina"));
        form->addRow(s("Descrição da Conta"), EdtNome);
    }
    EdtEmail = contaEdit(this, "EdtEmail", 200, true);
    EdtUsuario = contaEdit(this, "EdtUsuario", 200, true);
    EdtUsuario->setToolTip(QStringLiteral("<Normalmente igual ao campo e-mail>"));
    EdtSmtp = contaEdit(this, "EdtSmtp", 200, true);
    EdtPorta = contaEdit(this, "EdtPorta", 5, false);
    // The stored password is never shown: the box stays empty unless a new one is typed.
    EdtSenha = contaEdit(this, "EdtSenha", 100, false);
    EdtSenha->setEchoMode(QLineEdit::Password);
    ChkReqAut = new QCheckBox(s("Requer autenticação"), this);
    ChkReqAut->setObjectName(QStringLiteral("ChkReqAut"));
    EdtUltTst = contaEdit(this, "EdtUltTst", 10, false);
    EdtUltTst->setReadOnly(true);
    form->addRow(QStringLiteral("E-mail"), EdtEmail);
    form->addRow(s("Usuário"), EdtUsuario);
    form->addRow(QStringLiteral("SMTP"), EdtSmtp);
    form->addRow(QStringLiteral("Porta"), EdtPorta);
    form->addRow(QStringLiteral("Senha do e-mail"), EdtSenha);
    form->addRow(ChkReqAut);
    form->addRow(s("Último teste com sucesso"), EdtUltTst);
    // The installation's own setting, for every account of this computer.
    CampoEmailCA = new TCampoAutoridade(QStringLiteral("Email/CA"), "EdtEmailCA", this);
    form->addRow(s("Autoridades certificadoras"), CampoEmailCA);

    BtnTestar = contaBotao(this, "BtnTestar", QStringLiteral("Testar"));
    BtnBuscaAutomatica = contaBotao(this, "BtnBuscaAutomatica", s("Busca Automática"));
    BtnSalvar = contaBotao(this, "BtnSalvar", QStringLiteral("Salvar"));
    BtnCancelar = contaBotao(this, "BtnCancelar", QStringLiteral("Cancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnBuscaAutomatica);
    botoes->addWidget(BtnTestar);
    botoes->addStretch(1);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(botoes);
    resize(480, 300);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmContaEmail::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmContaEmail::BtnCancelarClick);
    connect(BtnTestar, &QPushButton::clicked, this, &TFrmContaEmail::BtnTestarClick);
    connect(BtnBuscaAutomatica, &QPushButton::clicked, this, &TFrmContaEmail::BtnBuscaAutomaticaClick);
}

void TFrmContaEmail::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberto)
        return;
    m_aberto = true;
    m_reg = abre();
    mostra();
}

void TFrmContaEmail::mostra()
{
    if (EdtNome)
        EdtNome->setText(m_reg.sNome);
    EdtEmail->setText(m_reg.sMail);
    EdtUsuario->setText(m_reg.sUsuario);
    EdtSmtp->setText(m_reg.sSmtp);
    EdtPorta->setText(m_reg.sPorta);
    EdtSenha->clear();
    EdtSenha->setPlaceholderText(m_reg.bSenhaGuardada ? QStringLiteral("(senha guardada)") : QString());
    ChkReqAut->setChecked(m_reg.bReqAut);
    EdtUltTst->setText(m_reg.dUltTst.isValid() ? m_reg.dUltTst.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void TFrmContaEmail::leTela()
{
    if (EdtNome)
        m_reg.sNome = EdtNome->text();
    m_reg.sMail = EdtEmail->text();
    m_reg.sUsuario = EdtUsuario->text();
    m_reg.sSmtp = EdtSmtp->text();
    m_reg.sPorta = EdtPorta->text();
    m_reg.sSenha = EdtSenha->text();
    m_reg.bReqAut = ChkReqAut->isChecked();
}

void TFrmContaEmail::foca(TContasEmail::TCampo campo)
{
    QLineEdit* e = nullptr;
    switch (campo) {
    case TContasEmail::TCampo::Nome: e = EdtNome; break;
    case TContasEmail::TCampo::Mail: e = EdtEmail; break;
    case TContasEmail::TCampo::Usuario: e = EdtUsuario; break;
    case TContasEmail::TCampo::Smtp: e = EdtSmtp; break;
    case TContasEmail::TCampo::Porta: e = EdtPorta; break;
    case TContasEmail::TCampo::Senha: e = EdtSenha; break;
    case TContasEmail::TCampo::Nenhum: break;
    }
    if (e) {
        e->setFocus();
        if (campo == TContasEmail::TCampo::Porta)
            e->selectAll();
    }
}

bool TFrmContaEmail::gravaAutoridade()
{
    const QString erro = CampoEmailCA->Grava();
    if (erro.isEmpty())
        return true;
    m_p.Mensagens().Aviso(erro, QStringLiteral("Aviso"));
    CampoEmailCA->Edt->setFocus();
    return false;
}

void TFrmContaEmail::BtnSalvarClick()
{
    leTela();
    if (!gravaAutoridade())
        return;
    TContasEmail::TCampo campo;
    if (!m_contas.Salva(m_reg, campo)) {
        foca(campo);
        return;
    }
    accept();
}

void TFrmContaEmail::BtnCancelarClick() { reject(); }

void TFrmContaEmail::BtnTestarClick()
{
    leTela();
    // The test checks the server by the file as typed here.
    if (!gravaAutoridade())
        return;
    TContasEmail::TCampo campo;
    TEmail::De(m_p).pJanela = this;
    m_contas.Testa(m_reg, campo);
    foca(campo);
    mostra();
}

// The finder's settings go into the boxes once the user agrees; nothing is saved before "Salvar".
void TFrmContaEmail::BtnBuscaAutomaticaClick()
{
    if (!TFrmConfigurarEmail::Busca(m_p, this, EdtEmail->text()))
        return;
    const TEmail& email = TEmail::De(m_p);
    EdtEmail->setText(email.sCfgEmail);
    EdtUsuario->setText(email.sCfgUsuario);
    EdtSmtp->setText(email.sCfgSMTP);
    EdtSenha->setText(email.sCfgSenha);
    EdtPorta->setText(email.sCfgPorta);
    ChkReqAut->setChecked(email.sCfgAutentica == QLatin1String("S"));
    m_reg.dUltTst = m_p.DataServidor();
    EdtUltTst->setText(m_reg.dUltTst.toString(QStringLiteral("dd/MM/yyyy")));
}

TFrmNovaCtaEmail::TFrmNovaCtaEmail(TDMPrincipal& principal, QWidget* parent) : TFrmContaEmail(principal, false, parent)
{
    setObjectName(QStringLiteral("FrmNovaCtaEmail"));
    setWindowTitle(QStringLiteral("CONTA DE E-MAIL"));
}

TRegistroContaEmail TFrmNovaCtaEmail::abre() { return m_contas.AbreConta(iCodCta); }

TFrmCadEmailPadrao::TFrmCadEmailPadrao(TDMPrincipal& principal, QWidget* parent) : TFrmContaEmail(principal, true, parent)
{
    setObjectName(QStringLiteral("FrmCadEmailPadrao"));
    setWindowTitle(s("CONFIGURAÇÃO DO E-MAIL PADRÃO"));
}

TRegistroContaEmail TFrmCadEmailPadrao::abre() { return m_contas.AbrePadrao(); }

// ---- the list ------------------------------------------------------------------------------------

TFrmCadCtasEmail::TFrmCadCtasEmail(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_contas(principal)
{
    setObjectName(QStringLiteral("FrmCadCtasEmail"));
    setWindowTitle(QStringLiteral("CONTAS DE E-MAIL"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    auto* titulo = new QLabel(s("Relação de Contas de e-mail do sistema"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    Grade = new QTableWidget(0, 3, this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setHorizontalHeaderLabels({QStringLiteral("Conta"), QStringLiteral("e-mail"), s("Último teste")});
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grade->verticalHeader()->hide();
    Grade->setToolTip(QStringLiteral("Duplo click para editar uma conta"));
    BtnAdicionar = contaBotao(this, "BtnAdicionar", QStringLiteral("Adicionar"));
    BtnEditar = contaBotao(this, "BtnEditar", QStringLiteral("Editar"));
    BtnExcluir = contaBotao(this, "BtnExcluir", QStringLiteral("Excluir"));
    BtnTestar = contaBotao(this, "BtnTestar", QStringLiteral("Testar"));
    BtnFechar = contaBotao(this, "BtnFechar", QStringLiteral("Fechar"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnAdicionar, BtnEditar, BtnExcluir, BtnTestar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(BtnFechar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(titulo);
    lay->addWidget(Grade, 1);
    lay->addLayout(botoes);
    resize(640, 400);

    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmCadCtasEmail::BtnAdicionarClick);
    connect(BtnEditar, &QPushButton::clicked, this, &TFrmCadCtasEmail::BtnEditarClick);
    connect(Grade, &QTableWidget::cellDoubleClicked, this, &TFrmCadCtasEmail::BtnEditarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCadCtasEmail::BtnExcluirClick);
    connect(BtnTestar, &QPushButton::clicked, this, &TFrmCadCtasEmail::BtnTestarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::accept);
    Carrega();
}

void TFrmCadCtasEmail::Carrega()
{
    const int antes = Selecionada();
    const QList<TContasEmail::TLinha> linhas = m_contas.Lista();
    Grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas[i];
        auto* conta = new QTableWidgetItem(l.sNome);
        conta->setData(Qt::UserRole, l.iCodCta);
        Grade->setItem(i, 0, conta);
        Grade->setItem(i, 1, new QTableWidgetItem(l.sMail));
        Grade->setItem(i, 2, new QTableWidgetItem(l.dTeste.isValid() ? l.dTeste.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
        if (l.iCodCta == antes)
            Grade->selectRow(i);
    }
    if (Grade->currentRow() < 0 && Grade->rowCount() > 0)
        Grade->selectRow(0);
}

int TFrmCadCtasEmail::Selecionada() const
{
    const int r = Grade->currentRow();
    if (r < 0 || !Grade->item(r, 0))
        return 0;
    return Grade->item(r, 0)->data(Qt::UserRole).toInt();
}

void TFrmCadCtasEmail::BtnAdicionarClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmNovaCtaEmail"), m_p, this, {{"iCodCta", -1}});
    Carrega();
}

void TFrmCadCtasEmail::BtnEditarClick()
{
    const int cod = Selecionada();
    if (cod == 0) {
        m_p.Mensagens().Aviso(s("Nenhuma conta de e-mail selecionada."), kAviso);
        return;
    }
    if (cod == kContaEmailPadrao)
        Janelas::AbreModal(QStringLiteral("TFrmCadEmailPadrao"), m_p, this);
    else
        Janelas::AbreModal(QStringLiteral("TFrmNovaCtaEmail"), m_p, this, {{"iCodCta", cod}});
    Carrega();
}

void TFrmCadCtasEmail::BtnExcluirClick()
{
    if (m_contas.Exclui(Selecionada()))
        Carrega();
}

void TFrmCadCtasEmail::BtnTestarClick()
{
    TEmail::De(m_p).pJanela = this;
    m_contas.TestaDaLista(Selecionada());
    Carrega();
}

REGISTRA_JANELA(TFrmNovaCtaEmail);
REGISTRA_JANELA(TFrmCadEmailPadrao);
REGISTRA_JANELA(TFrmCadCtasEmail);
