/*
 * Lets the user enter a purchase voucher's customer, value and notes, and hands them to m_vale,
 * which holds the rules and the database work. The opener's properties are copied into m_vale on
 * the first show, so they have to be set before the dialog appears; Prepara then readies the
 * values the boxes start with. On "Gerar" the boxes are read back into m_vale and the result of
 * Gera decides whether the dialog closes, asks for a correction or just stays open. Database
 * errors are shown as messages and leave the window open.
 */
#include "invoicing/FrmNovoValeCompra.h"

#include "invoicing/FrmDMImpValeCompra.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoValeCompra);

TFrmNovoValeCompra::TFrmNovoValeCompra(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_vale(principal)
{
    setObjectName(QStringLiteral("FrmNovoValeCompra"));
    setWindowTitle(s("NOVO VALE COMPRA"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    LblEmissao = cria<QLabel>(this, "LblEmissao");
    EdtNome = cria<QLineEdit>(this, "EdtNome");
    LimitaPelaColuna(EdtNome, m_p.DBAUTO(), QStringLiteral("TAB_VALE_COMPRA"), QStringLiteral("CM_NOM_CLI"), 150);
    BtnCliente = cria<QPushButton>(this, "BtnCliente");
    BtnCliente->setText(s("..."));
    BtnCliente->setToolTip(s("Selecionar um cliente"));
    BtnCliente->setAutoDefault(false);
    EdtCnpj = cria<QLineEdit>(this, "EdtCnpj");
    LimitaPelaColuna(EdtCnpj, m_p.DBAUTO(), QStringLiteral("TAB_VALE_COMPRA"), QStringLiteral("CM_CNPJ"), 25);
    EdtValor = cria<TEditValor>(this, "EdtValor");
    MemoObs = cria<QPlainTextEdit>(this, "MemoObs");
    LimitaPelaColuna(MemoObs, m_p.DBAUTO(), QStringLiteral("TAB_VALE_COMPRA"), QStringLiteral("CM_OBS"), 255);
    // Tab moves on to the next control instead of typing a tab into the notes.
    MemoObs->setTabChangesFocus(true);
    BtnGerar = cria<QPushButton>(this, "BtnGerar");
    BtnGerar->setText(s("Gerar"));
    // Enter pressed in one of the boxes must not issue a voucher by accident.
    BtnGerar->setAutoDefault(false);
    BtnGerar->setMinimumHeight(32);

    auto* grade = new QGridLayout;
    // l is the current grid row; the last addWidget of each row advances it, so a field is added
    // or moved as one block ending in l++.
    int l = 0;
    grade->addWidget(new QLabel(s("Emissão:"), this), l, 0);
    grade->addWidget(LblEmissao, l++, 1, 1, 2);
    grade->addWidget(new QLabel(s("Cliente"), this), l, 0);
    grade->addWidget(EdtNome, l, 1);
    grade->addWidget(BtnCliente, l++, 2);
    grade->addWidget(new QLabel(s("CPF - CNPJ"), this), l, 0);
    grade->addWidget(EdtCnpj, l++, 1, 1, 2);
    grade->addWidget(new QLabel(s("Valor"), this), l, 0);
    grade->addWidget(EdtValor, l++, 1, 1, 2);
    grade->addWidget(new QLabel(s("Observações"), this), l, 0, Qt::AlignTop);
    grade->addWidget(MemoObs, l++, 1, 1, 2);
    grade->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnGerar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grade);
    lay->addLayout(botoes);
    resize(520, 300);

    connect(BtnCliente, &QPushButton::clicked, this, &TFrmNovoValeCompra::BtnClienteClick);
    connect(BtnGerar, &QPushButton::clicked, this, &TFrmNovoValeCompra::BtnGerarClick);
}

void TFrmNovoValeCompra::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog hidden and shown again gets another showEvent; running FormShow twice would
    // overwrite what the user typed.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFrmNovoValeCompra::bloqueia(QLineEdit* e)
{
    // Read-only rather than disabled, so the text can still be selected and copied; the grey
    // background marks it as locked.
    e->setReadOnly(true);
    e->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
}

void TFrmNovoValeCompra::FormShow()
{
    m_vale.iCodCli = iCodCli;
    m_vale.dValor = dValor;
    m_vale.bBloqValor = bBloqValor;
    m_vale.bDevolucao = bDevolucao;
    m_vale.bNaConclusao = bNaConclusao;
    try {
        m_vale.Prepara();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    // Also reached when Prepara threw: the boxes then show whatever m_vale holds at that point.
    LblEmissao->setText(m_vale.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    EdtNome->setText(m_vale.sNome);
    EdtCnpj->setText(m_vale.sCnpj);
    EdtValor->DefineValor(m_vale.dValorVale.Reais());
    if (m_vale.ClienteFixo()) {
        BtnCliente->hide();
        bloqueia(EdtNome);
        bloqueia(EdtCnpj);
    }
    if (bBloqValor)
        bloqueia(EdtValor);
    // The first box the user may change.
    QWidget* primeiro = EdtNome;
    // With a fixed customer the focus skips the locked name: it goes to the value, or to the notes
    // if the value is locked too.
    if (m_vale.ClienteFixo())
        primeiro = bBloqValor ? static_cast<QWidget*>(MemoObs) : EdtValor;
    primeiro->setFocus();
}

void TFrmNovoValeCompra::BtnClienteClick()
{
    // The button is hidden for a fixed customer, but the slot is public and can still be called
    // directly.
    if (m_vale.ClienteFixo())
        return;
    const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}}, true);
    if (!c)
        return;
    try {
        if (!m_vale.DefineCliente(c->iCodCli))
            return;
        EdtNome->setText(m_vale.sNome);
        EdtCnpj->setText(m_vale.sCnpj);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
}

void TFrmNovoValeCompra::BtnGerarClick()
{
    m_vale.sNome = EdtNome->text();
    m_vale.sCnpj = EdtCnpj->text();
    m_vale.sObs = MemoObs->toPlainText();
    double d = 0;
    // Text that cannot be read as a value stops here, before Gera, and m_vale keeps its earlier
    // dValorVale.
    if (!EdtValor->LeValor(d)) {
        m_p.Mensagens().Aviso(EdtValor->Recusa(s("Valor")), kAviso);
        EdtValor->setFocus();
        return;
    }
    m_vale.dValorVale = TCentavos::DeReais(d);
    TNovoValeCompra::TResultado r = TNovoValeCompra::TResultado::Recusado;
    try {
        r = m_vale.Gera();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return;
    }
    // Refreshed before the result is examined, so with CorrigirCnpj the user sees, already
    // selected, the text that m_vale holds after Gera.
    EdtCnpj->setText(m_vale.sCnpj);
    if (r == TNovoValeCompra::TResultado::CorrigirCnpj) {
        EdtCnpj->setFocus();
        EdtCnpj->selectAll();
        return;
    }
    if (r != TNovoValeCompra::TResultado::Gerado)
        return;
    // Saved and committed (or, for the conclusion, saved and printed by it once it commits).
    if (!bNaConclusao)
        TFrmDMImpValeCompra::ImprimeEmitido(m_p, m_vale.iCodValeGerado, bDevolucao);
    accept();
}
