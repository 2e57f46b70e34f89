/*
 * Collects what is to be taken out of a cash register and hands it to Sangria, which does the
 * reading and the booking. The opener sets iCodCxa and iCodDiaCxa between construction and the
 * first show, because that show copies both into Sangria and loads the totals. Those totals then
 * feed the hidden boxes and the two "Sangria total" ticks. Confirming passes the cash text, the
 * ticks and the observation to Sangria.Efetua, and the dialog closes as accepted only when that
 * reports success.
 */
#include "cash/FrmNovoSangriaCaixa.h"

#include "database/ErroBanco.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoSangriaCaixa);

// Builds the widgets and connections only. The register keys still hold -1 here, so anything that
// depends on them waits for FormShow. Widgets belong to their parents, so the dialog frees them.
TFrmNovoSangriaCaixa::TFrmNovoSangriaCaixa(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Sangria(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoSangriaCaixa"));
    setWindowTitle(s("SANGRIA DE CAIXA"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    GrpCaixa = cria<QGroupBox>(this, "GrpCaixa");
    GrpCaixa->setTitle(s("CAIXA"));
    EdtCaixa = CriaSomenteLeitura(GrpCaixa, "EdtCaixa");
    GrpValoresCaixa = cria<QGroupBox>(GrpCaixa, "GrpValoresCaixa");
    GrpValoresCaixa->setTitle(s("VALORES EM CAIXA"));
    LblTotDin = new QLabel(s("Dinheiro:"), GrpValoresCaixa);
    LblTotDin->setObjectName(QStringLiteral("LblTotDin"));
    LblTotCard = new QLabel(s("Cartão:"), GrpValoresCaixa);
    LblTotCard->setObjectName(QStringLiteral("LblTotCard"));
    LblTotChq = new QLabel(s("Cheque:"), GrpValoresCaixa);
    LblTotChq->setObjectName(QStringLiteral("LblTotChq"));
    EdtTotDin = CriaSomenteLeitura(GrpValoresCaixa, "EdtTotDin", true);
    EdtTotCard = CriaSomenteLeitura(GrpValoresCaixa, "EdtTotCard", true);
    EdtTotChq = CriaSomenteLeitura(GrpValoresCaixa, "EdtTotChq", true);
    BtnMostraOculta = CriaBotao(GrpValoresCaixa, "BtnMostraOculta", s("Mostrar"));
    auto* gValores = new QGridLayout(GrpValoresCaixa);
    gValores->addWidget(LblTotDin, 0, 0);
    gValores->addWidget(EdtTotDin, 0, 1);
    gValores->addWidget(LblTotCard, 1, 0);
    gValores->addWidget(EdtTotCard, 1, 1);
    gValores->addWidget(LblTotChq, 2, 0);
    gValores->addWidget(EdtTotChq, 2, 1);
    gValores->addWidget(BtnMostraOculta, 3, 1, Qt::AlignRight);
    auto* lCaixa = new QVBoxLayout(GrpCaixa);
    lCaixa->addWidget(EdtCaixa);
    lCaixa->addWidget(GrpValoresCaixa);

    GrpValoresSangria = cria<QGroupBox>(this, "GrpValoresSangria");
    GrpValoresSangria->setTitle(s("VALORES DA SANGRIA"));
    EdtValdin = cria<QLineEdit>(GrpValoresSangria, "EdtValdin");
    EdtValdin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdtValdin->setText(s("0,00"));
    EdtValCard = CriaSomenteLeitura(GrpValoresSangria, "EdtValCard", true);
    EdtValCard->setText(s("0,00"));
    EdtValChq = CriaSomenteLeitura(GrpValoresSangria, "EdtValChq", true);
    EdtValChq->setText(s("0,00"));
    chkCartao = cria<QCheckBox>(GrpValoresSangria, "chkCartao");
    chkCartao->setText(s("Sangria total"));
    chkCheque = cria<QCheckBox>(GrpValoresSangria, "chkCheque");
    chkCheque->setText(s("Sangria total"));
    auto* gSangria = new QGridLayout(GrpValoresSangria);
    gSangria->addWidget(new QLabel(s("Dinheiro:"), GrpValoresSangria), 0, 0);
    gSangria->addWidget(EdtValdin, 0, 1);
    gSangria->addWidget(new QLabel(s("Cartão:"), GrpValoresSangria), 1, 0);
    gSangria->addWidget(EdtValCard, 1, 1);
    gSangria->addWidget(chkCartao, 1, 2);
    gSangria->addWidget(new QLabel(s("Cheque:"), GrpValoresSangria), 2, 0);
    gSangria->addWidget(EdtValChq, 2, 1);
    gSangria->addWidget(chkCheque, 2, 2);

    Memo1 = cria<QPlainTextEdit>(this, "Memo1");
    // Without this, Tab would type a tab character into the observation instead of moving on to
    // the buttons.
    Memo1->setTabChangesFocus(true);
    Memo1->setMaximumHeight(Memo1->fontMetrics().height() * 4);
    // QPlainTextEdit has no maximum length of its own, unlike QLineEdit, hence the helper.
    LimitaTexto(Memo1, 50);
    btnLancar = CriaBotao(this, "btnLancar", s("Efetuar"));
    btnCancelar = CriaBotao(this, "btnCancelar", s("Cancelar"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnLancar);
    botoes->addWidget(btnCancelar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpCaixa);
    lay->addWidget(GrpValoresSangria);
    lay->addWidget(new QLabel(s("Observações"), this));
    lay->addWidget(Memo1);
    lay->addLayout(botoes);
    resize(420, 460);
    // Hides the totals before the first show. A child hidden explicitly stays hidden when its
    // dialog is shown, so the amounts don't flash up.
    mostraTotais(false);

    // The ticks use clicked, which fires for the user's action and not for setChecked; code that
    // ticks a box must also update its amount.
    connect(BtnMostraOculta, &QPushButton::clicked, this, &TFrmNovoSangriaCaixa::BtnMostraOcultaClick);
    connect(chkCartao, &QCheckBox::clicked, this, &TFrmNovoSangriaCaixa::chkCartaoMouseUp);
    connect(chkCheque, &QCheckBox::clicked, this, &TFrmNovoSangriaCaixa::chkChequeMouseUp);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmNovoSangriaCaixa::btnCancelarClick);
    connect(btnLancar, &QPushButton::clicked, this, &TFrmNovoSangriaCaixa::btnLancarClick);
}

void TFrmNovoSangriaCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can receive several show events. Loading on the first one alone keeps a later show
    // from reloading the totals and moving the focus away from what is being typed.
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

// Copies the keys before any read, since DescricaoCaixa and LeTotais take no arguments and work
// from Sangria's own state. The cash amount ends up focused and selected, so typing replaces the
// initial 0,00.
void TFrmNovoSangriaCaixa::FormShow()
{
    Sangria.iCodCxa = iCodCxa;
    Sangria.iCodDiaCxa = iCodDiaCxa;
    TentaCadastro(m_p, [this] {
        EdtCaixa->setText(Sangria.DescricaoCaixa());
        Sangria.LeTotais();
    });
    // Filled even while hidden, so "Mostrar" only changes visibility and needs no new read.
    EdtTotDin->setText(Sangria.dTotDinCxa.Texto());
    EdtTotCard->setText(Sangria.dTotCardCxa.Texto());
    EdtTotChq->setText(Sangria.dTotChqCxa.Texto());
    EdtValdin->setFocus();
    EdtValdin->selectAll();
}

void TFrmNovoSangriaCaixa::mostraTotais(bool bMostra)
{
    // The casts give the braced list a single element type; labels and line edits mixed would not
    // deduce one.
    for (QWidget* w : {static_cast<QWidget*>(LblTotDin), static_cast<QWidget*>(LblTotCard), static_cast<QWidget*>(LblTotChq),
                       static_cast<QWidget*>(EdtTotDin), static_cast<QWidget*>(EdtTotCard), static_cast<QWidget*>(EdtTotChq)})
        w->setVisible(bMostra);
    BtnMostraOculta->setText(bMostra ? s("Ocultar") : s("Mostrar"));
}

// The caption is the only record of the current state: "Mostrar" means hidden, so a click shows
// the totals and turns the caption into "Ocultar", and the next click goes back. Both captions
// must match the ones set in mostraTotais.
void TFrmNovoSangriaCaixa::BtnMostraOcultaClick()
{
    mostraTotais(BtnMostraOculta->text() == s("Mostrar"));
}

// Shows the total read by FormShow, not a fresh one. With 150,00 in cards, ticking puts that
// amount in the box and unticking puts back 0,00.
void TFrmNovoSangriaCaixa::chkCartaoMouseUp()
{
    EdtValCard->setText(chkCartao->isChecked() ? Sangria.dTotCardCxa.Texto() : s("0,00"));
}

void TFrmNovoSangriaCaixa::chkChequeMouseUp()
{
    EdtValChq->setText(chkCheque->isChecked() ? Sangria.dTotChqCxa.Texto() : s("0,00"));
}

void TFrmNovoSangriaCaixa::btnCancelarClick()
{
    reject();
}

// Runs one booking at a time: the button is off while Efetua works, and the test at the top also
// stops a direct call of this slot in the meantime.
void TFrmNovoSangriaCaixa::btnLancarClick()
{
    if (!btnLancar->isEnabled())
        return;
    btnLancar->setEnabled(false);
    bool feita = false;
    TentaCadastro(m_p, [&] {
        // The card and cheque boxes are not passed, only their ticks. feita starts as false and
        // changes only if Efetua returns a result, so an attempt that doesn't complete leaves the
        // dialog open.
        feita = Sangria.Efetua(EdtValdin->text(), chkCartao->isChecked(), chkCheque->isChecked(), Memo1->toPlainText());
    });
    // Enabled again whatever the outcome, so the user can correct the amount and retry with the
    // other entries intact.
    btnLancar->setEnabled(true);
    if (feita)
        accept();
    else
        EdtValdin->setFocus();
}
