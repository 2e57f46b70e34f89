/*
 * Lets the user set a discount on an order or budget, either on the whole or separately on
 * products and services. The radio buttons choose which page each of the two stacks shows. Typing
 * a percentage or an amount fills the result field of the same box, and the box's button, or Enter
 * in a typed field, sends that result to TDesOs to be stored. The opener must set iCodOS and bOrc
 * before the first show, because TDesOs is created there with both values.
 */
#include "services/FrmDesOs.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDesOs);

namespace {
// A field for totals and results: it takes no focus, so Tab moves between the fields that can be
// typed in.
QLineEdit* somenteLeitura(QWidget* pai, const char* nome)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QLineEdit* digitavel(QWidget* pai, const char* nome)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QPushButton* botaoLancar(QWidget* pai, const char* nome)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(s("Lançar desconto"));
    // Enter in a field acts as its own box's button, never as a default button of the window.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TFrmDesOs::TFrmDesOs(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmDesOs"));
    setWindowTitle(QStringLiteral("DEFINIR DESCONTO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    GrpTipo = cria<QGroupBox>(this, "GrpTipo");
    GrpTipo->setTitle(QStringLiteral("  ESCOLHA O TIPO DE DESCONTO  "));
    RbGeral = cria<QRadioButton>(GrpTipo, "RbGeral");
    RbGeral->setText(QStringLiteral("Desconto geral"));
    // Checked before its signal is connected, so this does not reach RbGeralClick; the constructor
    // calls that itself at the end.
    RbGeral->setChecked(true);
    RbDiferenciado = cria<QRadioButton>(GrpTipo, "RbDiferenciado");
    RbDiferenciado->setText(QStringLiteral("Desconto diferenciado"));
    auto* tipo = new QHBoxLayout(GrpTipo);
    tipo->addWidget(RbGeral);
    tipo->addWidget(RbDiferenciado);

    // General box.
    PgcGeral = cria<QStackedWidget>(this, "PgcGeral");
    GrpGeral = cria<QGroupBox>(PgcGeral, "GrpGeral");
    GrpGeral->setTitle(QStringLiteral("  GERAL  "));
    EdtTotOS = somenteLeitura(GrpGeral, "EdtTotOS");
    EdtPorc = digitavel(GrpGeral, "EdtPorc");
    EdtValor = digitavel(GrpGeral, "EdtValor");
    EdtDesc = somenteLeitura(GrpGeral, "EdtDesc");
    BtnLancDesGer = botaoLancar(GrpGeral, "BtnLancDesGer");
    auto* geral = new QFormLayout(GrpGeral);
    geral->addRow(QStringLiteral("Total da OS:"), EdtTotOS);
    geral->addRow(QStringLiteral("%"), EdtPorc);
    geral->addRow(QStringLiteral("R$"), EdtValor);
    geral->addRow(QStringLiteral("Desconto de:"), EdtDesc);
    geral->addRow(BtnLancDesGer);
    // The blank page takes the place of the general box in differentiated mode, so PgcGeral stays
    // in the layout and the boxes below do not move up.
    PnlBranco = cria<QWidget>(PgcGeral, "PnlBranco");
    PgcGeral->addWidget(GrpGeral);
    PgcGeral->addWidget(PnlBranco);

    // Products and services boxes.
    PgcDiferenciado = cria<QStackedWidget>(this, "PgcDiferenciado");
    auto* caixas = new QWidget(PgcDiferenciado);
    GrpProdutos = caixaDiferenciada(caixas, {"GrpProdutos", "EdtTotPC", "EdtPorcPc", "EdtDesPc", "EdtTotDesPC", "LblDescAtualPC",
                                             "BtnLancDesPC"},
                                    QStringLiteral("  PRODUTOS  "), QStringLiteral("Total dos Prod.:"),
                                    {&EdtTotPC, &EdtPorcPc, &EdtDesPc, &EdtTotDesPC}, LblDescAtualPC, BtnLancDesPC);
    GrpServicos = caixaDiferenciada(caixas, {"GrpServicos", "EdtTotSV", "EdtPorcSV", "EdtDesSv", "EdtTotDesSV", "LblDescAtualSV",
                                             "BtnLancDesSV"},
                                    s("  SERVIÇOS  "), s("Total dos Serviços.:"),
                                    {&EdtTotSV, &EdtPorcSV, &EdtDesSv, &EdtTotDesSV}, LblDescAtualSV, BtnLancDesSV);
    auto* lado = new QHBoxLayout(caixas);
    lado->setContentsMargins(0, 0, 0, 0);
    lado->addWidget(GrpProdutos);
    lado->addWidget(GrpServicos);

    PnlInfo = cria<QLabel>(PgcDiferenciado, "PnlInfo");
    PnlInfo->setText(s("Esse desconto se aplicará ao valor total da OS ou Orçamento. Ao optar por desconto GERAL, o lucro "
                       "sobre os produtos e comissões por venda de produtos e serviços não sofrerão alterações referentes "
                       "à esse desconto."));
    PnlInfo->setWordWrap(true);
    PnlInfo->setAlignment(Qt::AlignCenter);
    PnlInfo->setFrameShape(QFrame::StyledPanel);
    // Must be added first: RbGeralClick finds this page as widget(0), since no member points to
    // it.
    PgcDiferenciado->addWidget(caixas);
    PgcDiferenciado->addWidget(PnlInfo);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpTipo);
    lay->addWidget(PgcGeral);
    lay->addWidget(PgcDiferenciado);

    for (QLineEdit* e : {EdtPorc, EdtValor, EdtPorcPc, EdtDesPc, EdtPorcSV, EdtDesSv})
        e->setText(QString());
    // lanca sends the text of these fields as it stands, so they start with a valid zero and not
    // empty. It is set before the signals are connected, like the typed fields above.
    for (QLineEdit* e : {EdtDesc, EdtTotDesPC, EdtTotDesSV})
        e->setText(QStringLiteral("0,00"));

    // The two radio buttons share a parent and exclude each other, so choosing either one toggles
    // RbGeral and a single connection covers both.
    connect(RbGeral, &QRadioButton::toggled, this, &TFrmDesOs::RbGeralClick);
    connect(EdtPorc, &QLineEdit::textChanged, this, &TFrmDesOs::EdtPorcChange);
    connect(EdtValor, &QLineEdit::textChanged, this, &TFrmDesOs::EdtValorChange);
    connect(EdtPorcPc, &QLineEdit::textChanged, this, &TFrmDesOs::EdtPorcPcChange);
    connect(EdtDesPc, &QLineEdit::textChanged, this, &TFrmDesOs::EdtDesPcChange);
    connect(EdtPorcSV, &QLineEdit::textChanged, this, &TFrmDesOs::EdtPorcSVChange);
    connect(EdtDesSv, &QLineEdit::textChanged, this, &TFrmDesOs::EdtDesSvChange);
    connect(BtnLancDesGer, &QPushButton::clicked, this, &TFrmDesOs::BtnLancDesGerClick);
    connect(BtnLancDesPC, &QPushButton::clicked, this, &TFrmDesOs::BtnLancDesPCClick);
    connect(BtnLancDesSV, &QPushButton::clicked, this, &TFrmDesOs::BtnLancDesSVClick);
    for (QLineEdit* e : {EdtPorc, EdtValor})
        connect(e, &QLineEdit::returnPressed, this, &TFrmDesOs::BtnLancDesGerClick);
    for (QLineEdit* e : {EdtPorcPc, EdtDesPc})
        connect(e, &QLineEdit::returnPressed, this, &TFrmDesOs::BtnLancDesPCClick);
    for (QLineEdit* e : {EdtPorcSV, EdtDesSv})
        connect(e, &QLineEdit::returnPressed, this, &TFrmDesOs::BtnLancDesSVClick);

    // The window reopens in the last mode used.
    m_p.LigaStorage(this, {{QStringLiteral("RbGeral"), QStringLiteral("tradiobutton"), QStringLiteral("Checked")},
                           {QStringLiteral("RbDiferenciado"), QStringLiteral("tradiobutton"), QStringLiteral("Checked")}});
    m_p.LigaPrevineFormHide(this);
    RbGeralClick();
}

TFrmDesOs::~TFrmDesOs() = default;

// Builds one box and hands its widgets back through the addresses in campos, so the members are
// filled by position. Names run one place ahead because nomes[0] is the box: for products,
// nomes[1] "EdtTotPC" goes to campos[0] and nomes[4] "EdtTotDesPC" to campos[3]. Changing the
// order in one list without the other would give a member the wrong field.
QGroupBox* TFrmDesOs::caixaDiferenciada(QWidget* pai, const std::array<const char*, 7>& nomes, const QString& titulo,
                                        const QString& rotuloTotal, const std::array<QLineEdit**, 4>& campos,
                                        QLabel*& atual, QPushButton*& botao)
{
    auto* grp = cria<QGroupBox>(pai, nomes[0]);
    grp->setTitle(titulo);
    *campos[0] = somenteLeitura(grp, nomes[1]);
    *campos[1] = digitavel(grp, nomes[2]);
    *campos[2] = digitavel(grp, nomes[3]);
    *campos[3] = somenteLeitura(grp, nomes[4]);
    atual = cria<QLabel>(grp, nomes[5]);
    botao = botaoLancar(grp, nomes[6]);
    auto* lay = new QFormLayout(grp);
    lay->addRow(rotuloTotal, *campos[0]);
    lay->addRow(QStringLiteral("%"), *campos[1]);
    lay->addRow(QStringLiteral("R$"), *campos[2]);
    lay->addRow(QStringLiteral("Desconto de:"), *campos[3]);
    lay->addRow(QStringLiteral("Desconto atual:"), atual);
    lay->addRow(botao);
    return grp;
}

// m_logica doubles as the mark of the first show. Showing the window again keeps the object, its
// totals and whatever was typed.
void TFrmDesOs::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_logica)
        return;
    // Brings the pages into line with the radio button as it stands now, whatever happened to it
    // since construction.
    RbGeralClick();
    m_logica = std::make_unique<TDesOs>(m_p, iCodOS, bOrc);
    TentaCadastro(m_p, [this] { m_logica->Abre(); });
    // Groups thousands and keeps two decimals, so a zero total still shows its decimals.
    const QString f = QStringLiteral("#,##0.00");
    EdtTotOS->setText(Texto::FormatFloat(f, m_logica->dTotOS.Reais()));
    EdtTotPC->setText(Texto::FormatFloat(f, m_logica->dTotPC.Reais()));
    EdtTotSV->setText(Texto::FormatFloat(f, m_logica->dTotSV.Reais()));
    mostraAtuais();
    (RbGeral->isChecked() ? EdtPorc : EdtPorcPc)->setFocus();
}

// Reads the discounts held by m_logica, which must exist: showEvent calls this after creating it,
// and lanca returns early without it. Called again after a store, so the labels follow the new
// values.
void TFrmDesOs::mostraAtuais()
{
    const QString f = QStringLiteral("#,##0.00");
    LblDescAtualPC->setText(Texto::FormatFloat(f, m_logica->dDescPc.Reais()));
    LblDescAtualSV->setText(Texto::FormatFloat(f, m_logica->dDescSV.Reais()));
}

// Each mode shows one working page and covers the other stack: general pairs GrpGeral with the
// notice, differentiated pairs the blank panel with the two boxes. Typed values stay in the hidden
// fields.
void TFrmDesOs::RbGeralClick()
{
    const bool geral = RbGeral->isChecked();
    PgcGeral->setCurrentWidget(geral ? static_cast<QWidget*>(GrpGeral) : PnlBranco);
    PgcDiferenciado->setCurrentWidget(geral ? static_cast<QWidget*>(PnlInfo) : PgcDiferenciado->widget(0));
}

// Turns a typed percentage into the discount of its box. This goes through the TDesOs object, so
// changes made before the first show are ignored.
void TFrmDesOs::porcentagem(TDesOs::TCaixa caixa, QLineEdit* porc, QLineEdit* desconto)
{
    if (!m_logica || m_ajustando)
        return;
    QString texto;
    if (m_logica->DescontoPorPorcentagem(caixa, porc->text(), texto)) {
        desconto->setText(texto);
        return;
    }
    // Not a number: said at once, and the amount shown stays as it was.
    m_p.Mensagens().Aviso(s("Porcentagem de desconto inválida. Digite novamente."), QStringLiteral("Aviso"));
}

// Takes a typed amount as the discount. Percentage and amount write to the same result field, so
// the one changed last decides: typing in EdtPorc and then in EdtValor leaves the amount's result
// in EdtDesc, while EdtPorc keeps its old text. Unlike a bad percentage, a bad amount clears both
// the typed field and the result.
void TFrmDesOs::valor(QLineEdit* valor, QLineEdit* desconto)
{
    if (m_ajustando)
        return;
    QString texto;
    if (TDesOs::DescontoPorValor(valor->text(), texto)) {
        desconto->setText(texto);
        return;
    }
    m_p.Mensagens().Aviso(s("Valor de desconto inválido. Digite novamente."), QStringLiteral("Aviso"));
    // setText emits textChanged at once, which would call this method again from inside itself;
    // the flag makes that inner call return.
    m_ajustando = true;
    valor->setText(QStringLiteral("0,00"));
    m_ajustando = false;
    desconto->setText(QStringLiteral("0,00"));
}

void TFrmDesOs::EdtPorcChange() { porcentagem(TDesOs::TCaixa::Geral, EdtPorc, EdtDesc); }
void TFrmDesOs::EdtValorChange() { valor(EdtValor, EdtDesc); }
void TFrmDesOs::EdtPorcPcChange() { porcentagem(TDesOs::TCaixa::Produtos, EdtPorcPc, EdtTotDesPC); }
void TFrmDesOs::EdtDesPcChange() { valor(EdtDesPc, EdtTotDesPC); }
void TFrmDesOs::EdtPorcSVChange() { porcentagem(TDesOs::TCaixa::Servicos, EdtPorcSV, EdtTotDesSV); }
void TFrmDesOs::EdtDesSvChange() { valor(EdtDesSv, EdtTotDesSV); }

// Stores the result field and not the typed percentage or amount, so what is stored is what the
// user sees under "Desconto de:". lancou starts false, so a refused or failed store leaves the
// window open with its fields untouched.
void TFrmDesOs::lanca(TDesOs::TCaixa caixa, QLineEdit* desconto)
{
    if (!m_logica)
        return;
    bool lancou = false;
    TentaCadastro(m_p, [&] { lancou = m_logica->LancaDesconto(caixa, desconto->text()); });
    if (!lancou)
        return;
    // accept tells the opener that the discount was stored. The other two kinds stay open, so
    // products and services can be stored one after the other.
    if (caixa == TDesOs::TCaixa::Geral) {
        accept();
        return;
    }
    mostraAtuais();
}

void TFrmDesOs::BtnLancDesGerClick() { lanca(TDesOs::TCaixa::Geral, EdtDesc); }
void TFrmDesOs::BtnLancDesPCClick() { lanca(TDesOs::TCaixa::Produtos, EdtTotDesPC); }
void TFrmDesOs::BtnLancDesSVClick() { lanca(TDesOs::TCaixa::Servicos, EdtTotDesSV); }
