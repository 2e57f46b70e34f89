/*
 * Moves data between the form and a TTrocoFinancSaida object, which starts the entry and saves it.
 * The first show hands over the invoice, the customer and the amount, calls Novo and fills the
 * widgets from the result. Saving copies the widgets back, calls Salva and follows its answer:
 * close, or put the focus on the field that needs attention. The opener must set iCodFatura,
 * iCodCli and dValor before showing the window, since they are copied at that moment.
 */
#include "invoicing/FrmTrocoFinancSaida.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmTrocoFinancSaida);

TFrmTrocoFinancSaida::TFrmTrocoFinancSaida(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmTrocoFinancSaida"));
    setWindowTitle(s("TROCO - FINANCEIRO SAÍDA"));
    // Adds this one flag and keeps the dialog's others, so the title bar still has its close
    // button.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));

    EdtPagoEm = cria<TEditData>(this, "EdtPagoEm");
    EdtValor = cria<TEditValor>(this, "EdtValor");
    CmbMeioPgt = cria<QComboBox>(this, "CmbMeioPgt");
    // The code travels as item data beside the visible name; saving reads the code and does not
    // depend on the text.
    for (const auto& [cod, nome] : TTrocoFinancSaida::Meios())
        CmbMeioPgt->addItem(nome, cod);
    CmbBcoCta = cria<QComboBox>(this, "CmbBcoCta");
    CmbBcoCta->setMinimumContentsLength(24);
    EdtNumDoc = cria<QLineEdit>(this, "EdtNumDoc");
    LimitaPelaColuna(EdtNumDoc, m_p.DBAUTO(), QStringLiteral("TAB_CONTAS"), QStringLiteral("CM_NUM_DOC"), 50);
    MemoHistorico = cria<QPlainTextEdit>(this, "MemoHistorico");
    MemoHistorico->setMaximumHeight(80);
    LimitaPelaColuna(MemoHistorico, m_p.DBAUTO(), QStringLiteral("TAB_CONTAS"), QStringLiteral("CM_HISTORICO"), 500);
    EdtCategoria = CriaSomenteLeitura(this, "EdtCategoria");
    EdtCategoria->setText(s("FATURA"));
    EdtDescricao = CriaSomenteLeitura(this, "EdtDescricao");
    EdtDescricao->setText(s("TROCO"));
    EdtTipoSaida = CriaSomenteLeitura(this, "EdtTipoSaida");
    EdtTipoSaida->setText(s("OUTRAS SAÍDAS"));
    BtnSalvar = cria<QPushButton>(this, "BtnSalvar");
    BtnSalvar->setText(s("Salvar"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    // Keeps Enter in one of the edit boxes from clicking Salvar or Cancelar.
    for (QPushButton* b : {BtnSalvar, BtnCancelar})
        b->setAutoDefault(false);

    auto* g = new QGridLayout;
    int linha = 0;
    // Puts a label and its widget on the current row and moves to the next. The counter is
    // captured by reference, so the order of the calls is the order on screen.
    const auto poe = [&](const QString& rotulo, QWidget* w, int colunas = 1) {
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(w, linha, 1, 1, colunas);
        ++linha;
    };
    poe(s("Tipo de saída:"), EdtTipoSaida);
    poe(s("Categoria:"), EdtCategoria);
    poe(s("Descrição:"), EdtDescricao);
    poe(s("Pago em:"), EdtPagoEm);
    poe(s("Valor:"), EdtValor);
    poe(s("Meio de Pagamento:"), CmbMeioPgt);
    poe(s("Banco/Conta debitado:"), CmbBcoCta);
    poe(s("Número do Doc.:"), EdtNumDoc);
    // Placed by hand because its label sits at the top of a tall field. The eight calls above used
    // rows 0 to 7, so linha is 8 here.
    g->addWidget(new QLabel(s("Histórico:"), this), linha, 0, Qt::AlignTop);
    g->addWidget(MemoHistorico, linha, 1);
    g->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addLayout(botoes);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmTrocoFinancSaida::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmTrocoFinancSaida::BtnCancelarClick);
    m_p.LigaPrevineFormHide(this);
    resize(480, 380);
}

void TFrmTrocoFinancSaida::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Showing the window again, after a hide or a minimize, must keep what was already typed.
    if (m_mostrada)
        return;
    // Set before FormShow, so a show event arriving while it runs does not start the entry a
    // second time.
    m_mostrada = true;
    FormShow();
}

// The starting value is taken to the cent as the change due is (RoundTo2).
void TFrmTrocoFinancSaida::setValor(double v) { dValor = TCentavos::DeReais(Texto::RoundTo2(v)); }

void TFrmTrocoFinancSaida::FormShow()
{
    m_logica.iCodFatura = iCodFatura;
    m_logica.iCodCli = iCodCli;
    m_logica.dValor = dValor;
    TentaCadastro(m_p, [this] {
        // Novo comes after the three assignments above because it starts the entry from them; its
        // date and amount are read back below.
        m_logica.Novo();
        CmbBcoCta->clear();
        for (const auto& [cod, nome] : m_logica.Contas())
            CmbBcoCta->addItem(nome, cod);
    });
    // A combo box selects its first item by itself when it is filled. Index -1 leaves both boxes
    // blank, so no account or method is proposed that the user did not pick.
    CmbBcoCta->setCurrentIndex(-1);
    CmbMeioPgt->setCurrentIndex(-1);
    EdtPagoEm->setDate(m_logica.dataLanc);
    // Shows the amount as Novo left it in the logic object, not the dValor handed in.
    EdtValor->DefineValor(m_logica.iValor.Reais());
    EdtValor->setFocus();
    // With the text selected, the first digit typed replaces the proposed amount.
    EdtValor->selectAll();
}

void TFrmTrocoFinancSaida::BtnSalvarClick()
{
    double valor = 0;
    // Unreadable text stops here, before anything is copied, so m_logica keeps its earlier values.
    if (!EdtValor->LeValor(valor)) {
        m_p.Mensagens().Aviso(EdtValor->Recusa(s("Valor")), kAviso);
        EdtValor->setFocus();
        return;
    }
    m_logica.dataLanc = EdtPagoEm->date();
    m_logica.iValor = TCentavos::DeReais(valor);
    // With nothing picked, currentData() is an invalid variant and toInt() would give 0, which
    // could pass for a code; -1 is sent instead. The account below follows the same rule.
    m_logica.iCodMeioPgt = CmbMeioPgt->currentIndex() >= 0 ? CmbMeioPgt->currentData().toInt() : -1;
    m_logica.iCodBco = CmbBcoCta->currentIndex() >= 0 ? CmbBcoCta->currentData().toInt() : -1;
    m_logica.sNumDoc = EdtNumDoc->text();
    m_logica.sHistorico = MemoHistorico->toPlainText();
    TTrocoFinancSaida::TSalva r = TTrocoFinancSaida::TSalva::FocaValor;
    // On failure the window stays open with the input intact, and r is not looked at.
    if (!TentaCadastro(m_p, [&] { r = m_logica.Salva(); }))
        return;
    // Only Gravou closes the window; the other two answers leave it open for a correction.
    switch (r) {
    case TTrocoFinancSaida::TSalva::Gravou:
        accept();
        break;
    case TTrocoFinancSaida::TSalva::FocaValor:
        EdtValor->setFocus();
        break;
    case TTrocoFinancSaida::TSalva::FocaConta:
        CmbBcoCta->setFocus();
        break;
    }
}

void TFrmTrocoFinancSaida::BtnCancelarClick()
{
    // Cancela can answer no, and then the window and its contents stay as they are.
    if (m_logica.Cancela())
        reject();
}
