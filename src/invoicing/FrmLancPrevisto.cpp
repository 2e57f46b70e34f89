/*
 * Asks for a first due date, an amount and a number of instalments, and has TLancPrevisto write
 * the planned receipts. The fields are reset at each show from the server's date and the opener's
 * suggestion. BtnLancarClick makes one attempt, and on success stores the number of instalments
 * and accepts the window. On failure, campoRecusado chooses the field that gets the focus.
 */
#include "invoicing/FrmLancPrevisto.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLancPrevisto);

TFrmLancPrevisto::TFrmLancPrevisto(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmLancPrevisto"));
    setWindowTitle(s("RECEBIMENTO PREVISTO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    LblBomPara = cria<QLabel>(this, "LblBomPara");
    LblBomPara->setText(s("Bom para da primeira parcela:"));
    DatePickBomPara = cria<TEditData>(this, "DatePickBomPara");
    LblValor = cria<QLabel>(this, "LblValor");
    LblValor->setText(s("Valor a ser parcelado:"));
    EdtValor = cria<QLineEdit>(this, "EdtValor");
    EdtValor->setAlignment(Qt::AlignRight);
    EdtValor->setToolTip(s("<enter>"));
    LblParcelas = cria<QLabel>(this, "LblParcelas");
    LblParcelas->setText(s("Nº de parcelas:"));
    EdtParcelas = cria<QLineEdit>(this, "EdtParcelas");
    EdtParcelas->setAlignment(Qt::AlignRight);
    EdtParcelas->setText(s("1"));
    BtnLancar = cria<QPushButton>(this, "BtnLancar");
    BtnLancar->setText(s("F2 - Lançar parcelas"));
    // Without this, Enter in the value field could launch twice, once through returnPressed and
    // once through the dialog's default button.
    BtnLancar->setAutoDefault(false);

    auto* g = new QGridLayout;
    g->addWidget(LblBomPara, 0, 0);
    g->addWidget(DatePickBomPara, 0, 1);
    g->addWidget(LblValor, 1, 0);
    g->addWidget(EdtValor, 1, 1);
    g->addWidget(LblParcelas, 2, 0);
    g->addWidget(EdtParcelas, 2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnLancar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addLayout(botoes);
    setTabOrder(DatePickBomPara, EdtValor);
    setTabOrder(EdtValor, EdtParcelas);
    setTabOrder(EdtParcelas, BtnLancar);

    // Enter launches from the value field only. The instalment field has no such connection, so
    // from there the user goes on with F2 or the button.
    connect(EdtValor, &QLineEdit::returnPressed, this, &TFrmLancPrevisto::BtnLancarClick);
    connect(BtnLancar, &QPushButton::clicked, this, &TFrmLancPrevisto::BtnLancarClick);
    LigaTeclas(this, {{Qt::Key_F2, BtnLancar}});
    m_p.LigaPrevineFormHide(this);
}

void TFrmLancPrevisto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmLancPrevisto::FormShow()
{
    DatePickBomPara->setDate(m_p.DataServidor());
    EdtValor->setText(dValorSugest.TextoSimples());
    // The count returns to 1 at each show, so a number typed on an earlier showing is not applied
    // to a new amount.
    EdtParcelas->setText(s("1"));
    EdtValor->setFocus();
    EdtValor->selectAll();
}

void TFrmLancPrevisto::BtnLancarClick()
{
    // Enter calls this slot without the button, so the button's state is tested here to refuse a
    // second launch while the first is running.
    if (!BtnLancar->isEnabled())
        return;
    BtnLancar->setEnabled(false);
    TLancPrevisto l(m_p);
    l.iCodFatura = iCodFatura;
    l.iCodCli = iCodCli;
    l.iCodDiaCxa = iCodDiaCxa;
    l.iCodCxa = iCodCxa;
    l.dValorSugest = dValorSugest;
    // n stays -1 if Lanca throws, which sends a database error down the same path as a refusal.
    int n = -1;
    try {
        n = l.Lanca(EdtParcelas->text(), DatePickBomPara->date(), EdtValor->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    BtnLancar->setEnabled(true);
    if (n > 0) {
        // The count is stored only on success. If Lanca returns 3, the opener finds 3 here, while
        // a window closed without a launch leaves the initial 0.
        iParcelasLancadas = n;
        accept();
        return;
    }
    switch (l.campoRecusado) {
    case TLancPrevisto::TCampo::Parcelas:
        EdtParcelas->setFocus();
        EdtParcelas->selectAll();
        break;
    case TLancPrevisto::TCampo::BomPara:
        DatePickBomPara->setFocus();
        break;
    // This branch covers a refused amount and also a database error that named no field, so the
    // focus always lands somewhere useful.
    default:
        EdtValor->setFocus();
        EdtValor->selectAll();
        break;
    }
}
