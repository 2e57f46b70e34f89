/*
 * Collects the dates, amount and account of a deposit and passes them to TLancDepDocTed, which
 * checks and writes it. The opener sets the public fields before showing the window, and FormShow
 * fills the controls from them at each show. BtnLancarClick copies the same fields into a new
 * TLancDepDocTed, then either accepts the window or puts the focus where the entry must be
 * corrected. The code of the written payment stays in iCodPgt for the opener.
 */
#include "invoicing/FrmLancDepDocTed.h"

#include "database/ErroBanco.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLancDepDocTed);

TFrmLancDepDocTed::TFrmLancDepDocTed(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmLancDepDocTed"));
    setWindowTitle(s("DEPÓSITO DOC. TED."));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    LblData = cria<QLabel>(this, "LblData");
    LblData->setText(s("Data recebimento:"));
    DataPick = cria<TEditData>(this, "DataPick");
    LblBomPara = cria<QLabel>(this, "LblBomPara");
    LblBomPara->setText(s("Bom para:"));
    DatePickBomPara = cria<TEditData>(this, "DatePickBomPara");
    LblValor = cria<QLabel>(this, "LblValor");
    LblValor->setText(s("Valor recebido:"));
    EdtValor = cria<QLineEdit>(this, "EdtValor");
    EdtValor->setAlignment(Qt::AlignRight);
    EdtValor->setToolTip(s("<enter>"));
    LblBanco = cria<QLabel>(this, "LblBanco");
    LblBanco->setText(s("Banco/ Conta a ser creditado:"));
    CmbBanco = cria<TComboAoAbrir>(this, "CmbBanco");
    CmbBanco->setEditable(true);
    // Typed text must not become an item of the list, which holds only what Contas returned.
    CmbBanco->setInsertPolicy(QComboBox::NoInsert);
    CmbBanco->AoAbrir = [this] { CmbBancoDropDown(); };
    BtnBanco = cria<QPushButton>(this, "BtnBanco");
    BtnBanco->setText(s("..."));
    // In a QDialog, Enter also clicks an auto-default button. With auto-default left on, Enter in
    // the value field could open the account register as well as launch the deposit.
    BtnBanco->setAutoDefault(false);
    BtnBanco->setFixedWidth(BtnBanco->fontMetrics().horizontalAdvance(BtnBanco->text()) + 24);
    ChkBaixa = cria<QCheckBox>(this, "ChkBaixa");
    ChkBaixa->setText(s("Baixa"));
    BtnLancar = cria<QPushButton>(this, "BtnLancar");
    BtnLancar->setText(s("Lançar"));
    // Enter in EdtValor already calls BtnLancarClick through returnPressed, so an auto-default
    // button here could launch the deposit a second time.
    BtnLancar->setAutoDefault(false);

    auto* g = new QGridLayout;
    g->addWidget(LblData, 0, 0);
    g->addWidget(DataPick, 0, 1);
    g->addWidget(LblBomPara, 1, 0);
    g->addWidget(DatePickBomPara, 1, 1);
    g->addWidget(LblValor, 2, 0);
    g->addWidget(EdtValor, 2, 1);
    g->setColumnStretch(2, 1);
    auto* conta = new QHBoxLayout;
    conta->addWidget(CmbBanco, 1);
    conta->addWidget(BtnBanco);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(ChkBaixa);
    botoes->addStretch(1);
    botoes->addWidget(BtnLancar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addWidget(LblBanco);
    lay->addLayout(conta);
    lay->addLayout(botoes);
    setTabOrder(DataPick, DatePickBomPara);
    setTabOrder(DatePickBomPara, EdtValor);
    setTabOrder(EdtValor, CmbBanco);
    setTabOrder(CmbBanco, BtnBanco);
    setTabOrder(BtnBanco, ChkBaixa);
    setTabOrder(ChkBaixa, BtnLancar);

    connect(EdtValor, &QLineEdit::returnPressed, this, &TFrmLancDepDocTed::BtnLancarClick);
    connect(BtnBanco, &QPushButton::clicked, this, &TFrmLancDepDocTed::BtnBancoClick);
    connect(BtnLancar, &QPushButton::clicked, this, &TFrmLancDepDocTed::BtnLancarClick);
    m_p.LigaPrevineFormHide(this);
    resize(420, sizeHint().height());
}

// bAltData and dValorSugest still have their defaults in the constructor, so the controls that
// depend on them are filled when the window is shown.
void TFrmLancDepDocTed::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmLancDepDocTed::FormShow()
{
    // The server's date is read once and given to both fields. DataPick gets it even when hidden,
    // because BtnLancarClick passes its date in either case.
    const QDate hoje = m_p.DataServidor();
    DataPick->setDate(hoje);
    DatePickBomPara->setDate(hoje);
    LblData->setVisible(bAltData);
    DataPick->setVisible(bAltData);
    // The layout has to take in the changed visibility first, or sizeHint could still count the
    // hidden row.
    layout()->activate();
    resize(width(), sizeHint().height()); // no gap where the hidden date was
    EdtValor->setText(dValorSugest.TextoSimples());
    EdtValor->setFocus();
    EdtValor->selectAll();
}

void TFrmLancDepDocTed::CmbBancoDropDown()
{
    // clear() also empties the edit field, so the text is kept here and put back at the end.
    const QString texto = CmbBanco->currentText();
    CmbBanco->clear();
    try {
        CmbBanco->addItems(TLancDepDocTed(m_p).Contas());
    } catch (const TErroBanco& e) {
        // After a failed read the list stays empty, but the lines below still restore what was
        // typed.
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // findText gives -1 for text that is not an account in the list, and index -1 blanks the edit
    // field. That is why setEditText must come last.
    CmbBanco->setCurrentIndex(CmbBanco->findText(texto));
    CmbBanco->setEditText(texto);
}

void TFrmLancDepDocTed::BtnBancoClick() { Janelas::AbreModal(QStringLiteral("TFrmCadBcoConta"), m_p, this); }

void TFrmLancDepDocTed::BtnLancarClick()
{
    // Enter in the value field reaches this slot without going through the button, so disabling
    // the button is not enough. This test stops a second launch while Lanca is still running.
    if (!BtnLancar->isEnabled())
        return;
    BtnLancar->setEnabled(false);
    // A new object for each attempt means campoRecusado speaks of this attempt and not of an
    // earlier one.
    TLancDepDocTed l(m_p);
    l.bPgtFatura = bPgtFatura;
    l.bAltData = bAltData;
    l.iCodCli = iCodCli;
    l.iCodDiaCxa = iCodDiaCxa;
    l.iCodCxa = iCodCxa;
    l.icodFatura = icodFatura;
    l.dValorSugest = dValorSugest;
    try {
        iCodPgt = l.Lanca(CmbBanco->currentText(), EdtValor->text(), DataPick->date(), DatePickBomPara->date(),
                          ChkBaixa->isChecked());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        // A database error gives the same code as no payment, so the window stays open below.
        iCodPgt = -1;
    }
    // The button is enabled again on success, refusal and database error alike, otherwise the next
    // attempt would return at the first test.
    BtnLancar->setEnabled(true);
    if (iCodPgt > 0) {
        accept();
    } else if (l.campoRecusado == TLancDepDocTed::TCampo::Conta) {
        // Only a refused account sends the focus to the combo. Other refusals and database errors
        // go to the value field, with its text selected for retyping.
        CmbBanco->setFocus();
        CmbBanco->lineEdit()->selectAll();
    } else {
        EdtValor->setFocus();
        EdtValor->selectAll();
    }
}
