#include "receivables/FrmPgtCartOs.h"

#include "database/ErroBanco.h"
#include "receivables/PgtCartOs.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPgtCartOs);
REGISTRA_JANELA(TFrmNovoLimite);

namespace {

// A "." typed in an amount is dropped: the comma is the only decimal separator here.
class TSemPontoPgtCartOs : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("."))
            return true;
        return QObject::eventFilter(o, e);
    }
};

QLineEdit* valorPgtCartOs(QWidget* pai, const char* nome)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->installEventFilter(new TSemPontoPgtCartOs(e));
    return e;
}

} // namespace

TFrmPgtCartOs::TFrmPgtCartOs(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_pgt(std::make_unique<TPgtCartOs>(principal))
{
    setObjectName(QStringLiteral("FrmPgtCartOs"));
    setWindowTitle(s("LANÇAR PAGAMENTO EM CARTEIRA"));
    GrpCliente = cria<QGroupBox>(this, "GrpCliente");
    GrpCliente->setTitle(s("  DADOS DO CLIENTE  "));
    LblRazao = cria<QLabel>(GrpCliente, "LblRazao");
    LblRazao->setText(s("Razão Social"));
    EdtRazao = CriaSomenteLeitura(GrpCliente, "EdtRazao");
    EdtRazao->setMinimumWidth(360);
    GrpCarteira = cria<QGroupBox>(this, "GrpCarteira");
    GrpCarteira->setTitle(s("  CARTEIRA DO CLIENTE  "));
    LblLimite = cria<QLabel>(GrpCarteira, "LblLimite");
    LblLimite->setText(s("Limite:"));
    EdtLimite = CriaSomenteLeitura(GrpCarteira, "EdtLimite", true);
    LblLimiteDisp = cria<QLabel>(GrpCarteira, "LblLimiteDisp");
    LblLimiteDisp->setText(s("Limite disponível:"));
    EdtLimiteDisp = CriaSomenteLeitura(GrpCarteira, "EdtLimiteDisp", true);
    BtnAltLimite = cria<QPushButton>(GrpCarteira, "BtnAltLimite");
    BtnAltLimite->setText(s("Alte&rar limite      "));
    BtnAtualizar = cria<QPushButton>(GrpCarteira, "BtnAtualizar");
    BtnAtualizar->setText(s("&Atualizar valores"));
    GrpLancamento = cria<QGroupBox>(this, "GrpLancamento");
    GrpLancamento->setTitle(s("  LANÇAMENTO EM CARTEIRA "));
    LblValor = cria<QLabel>(GrpLancamento, "LblValor");
    LblValor->setText(s("Valor:"));
    EdtValor = valorPgtCartOs(GrpLancamento, "EdtValor");
    EdtValor->setText(s("0,00"));
    BtnLancar = cria<QPushButton>(GrpLancamento, "BtnLancar");
    BtnLancar->setText(s("&Lançar Pagto. "));

    auto* gc = new QGridLayout(GrpCliente);
    gc->addWidget(LblRazao, 0, 0);
    gc->addWidget(EdtRazao, 1, 0);
    auto* gl = new QGridLayout(GrpCarteira);
    gl->addWidget(LblLimite, 0, 0);
    gl->addWidget(EdtLimite, 1, 0);
    gl->addWidget(LblLimiteDisp, 0, 1);
    gl->addWidget(EdtLimiteDisp, 1, 1);
    gl->addWidget(BtnAltLimite, 1, 2);
    gl->addWidget(BtnAtualizar, 1, 3);
    auto* gv = new QHBoxLayout(GrpLancamento);
    gv->addWidget(LblValor);
    gv->addWidget(EdtValor);
    gv->addWidget(BtnLancar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(GrpCliente);
    v->addWidget(GrpCarteira);
    v->addWidget(GrpLancamento);

    connect(BtnLancar, &QPushButton::clicked, this, &TFrmPgtCartOs::BtnLancarClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmPgtCartOs::BtnAtualizarClick);
    connect(BtnAltLimite, &QPushButton::clicked, this, &TFrmPgtCartOs::BtnAltLimiteClick);
    connect(EdtValor, &QLineEdit::returnPressed, this, &TFrmPgtCartOs::BtnLancarClick);
    BtnLancar->setAutoDefault(false);
    BtnAtualizar->setAutoDefault(false);
    BtnAltLimite->setAutoDefault(false);
    m_p.LigaPrevineFormHide(this);
}

TFrmPgtCartOs::~TFrmPgtCartOs() = default;

int TFrmPgtCartOs::codCli() const { return m_pgt->iCodCli; }
void TFrmPgtCartOs::setCodCli(int v) { m_pgt->iCodCli = v; }
int TFrmPgtCartOs::codOS() const { return m_pgt->iCodOS; }
void TFrmPgtCartOs::setCodOS(int v) { m_pgt->iCodOS = v; }
double TFrmPgtCartOs::valor() const { return m_pgt->dValor.Reais(); }
void TFrmPgtCartOs::setValor(double v) { m_pgt->dValor = TCentavos::DeReais(v); }

void TFrmPgtCartOs::mostraValores()
{
    EdtRazao->setText(m_pgt->RazaoSocial());
    EdtLimite->setText(m_pgt->iLimite.TextoSimples());
    EdtLimiteDisp->setText(m_pgt->iLimiteDisp.TextoSimples());
}

void TFrmPgtCartOs::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdtValor->setText(m_pgt->dValor.TextoSimples());
    try {
        m_pgt->RecalcValues();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    mostraValores();
    EdtValor->setFocus();
    EdtValor->selectAll();
}

void TFrmPgtCartOs::BtnLancarClick()
{
    bool bGravou = false;
    try {
        bGravou = m_pgt->Lanca(EdtValor->text());
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    mostraValores();
    if (bGravou) {
        accept();
        return;
    }
    if (m_pgt->recusa == TPgtCartOs::TRecusa::Vazio || m_pgt->recusa == TPgtCartOs::TRecusa::Invalido
        || m_pgt->recusa == TPgtCartOs::TRecusa::NaoPositivo) {
        EdtValor->setFocus();
        if (m_pgt->recusa != TPgtCartOs::TRecusa::Vazio)
            EdtValor->selectAll();
    }
}

void TFrmPgtCartOs::BtnAtualizarClick()
{
    try {
        m_pgt->Atualiza();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    mostraValores();
}

void TFrmPgtCartOs::BtnAltLimiteClick()
{
    if (!m_pgt->ClienteExiste()) {
        m_p.Mensagens().Aviso(s("Nenhum cliente cadastrado para alterar o limite."), s("Aviso"));
        return;
    }
    const int r = Janelas::AbreModal(QStringLiteral("TFrmNovoLimite"), m_p, this,
                                     {{"iCodCli", m_pgt->iCodCli}, {"dLimite", m_pgt->LimiteCadastro().Reais()}});
    if (r == QDialog::Accepted) {
        try {
            m_pgt->RecalcValues();
        } catch (const TErroBanco& erro) {
            m_p.Mensagens().Erro(erro.Mensagem());
        }
        mostraValores();
    }
}

TFrmNovoLimite::TFrmNovoLimite(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_lim(std::make_unique<TNovoLimite>(principal))
{
    setObjectName(QStringLiteral("FrmNovoLimite"));
    setWindowTitle(s("NOVO LIMITE"));
    LblTexto = cria<QLabel>(this, "LblTexto");
    LblTexto->setText(s("Digite o novo limite do cliente e clique em alterar limite."));
    LblAtual = cria<QLabel>(this, "LblAtual");
    LblAtual->setText(s("Limite atual:"));
    EdtAtual = CriaSomenteLeitura(this, "EdtAtual", true);
    LblNovo = cria<QLabel>(this, "LblNovo");
    LblNovo->setText(s("Novo limite:"));
    EdtNovo = valorPgtCartOs(this, "EdtNovo");
    EdtNovo->setText(s("0,00"));
    BtnAlterar = cria<QPushButton>(this, "BtnAlterar");
    BtnAlterar->setText(s("&Alterar limite     "));
    BtnAlterar->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    g->addWidget(LblTexto, 0, 0, 1, 3);
    g->addWidget(LblAtual, 1, 0);
    g->addWidget(EdtAtual, 1, 1);
    g->addWidget(LblNovo, 2, 0);
    g->addWidget(EdtNovo, 2, 1);
    g->addWidget(BtnAlterar, 2, 2);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmNovoLimite::BtnAlterarClick);
    connect(EdtNovo, &QLineEdit::returnPressed, this, &TFrmNovoLimite::BtnAlterarClick);
    m_p.LigaPrevineFormHide(this);
}

TFrmNovoLimite::~TFrmNovoLimite() = default;

int TFrmNovoLimite::codCli() const { return m_lim->iCodCli; }
void TFrmNovoLimite::setCodCli(int v) { m_lim->iCodCli = v; }
double TFrmNovoLimite::limite() const { return m_lim->dLimite.Reais(); }
void TFrmNovoLimite::setLimite(double v) { m_lim->dLimite = TCentavos::DeReais(v); }

void TFrmNovoLimite::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdtAtual->setText(m_lim->dLimite.Texto());
    EdtNovo->setFocus();
    EdtNovo->selectAll();
}

void TFrmNovoLimite::BtnAlterarClick()
{
    try {
        if (m_lim->Altera(EdtNovo->text()))
            accept();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}
