/*
 * Asks for a surcharge or discount, typed as a percentage or as an amount, and shows the resulting
 * value during typing. The caller sets the captions, sTipo and dTotal before the window is shown,
 * and FormShow hands the last two to m_logica. The window computes nothing itself: an edit goes to
 * m_logica, and mostra then displays its dInformado. Applying runs m_logica.Aplica and closes the
 * window as accepted.
 */
#include "invoicing/FrmDefAcreDesc.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDefAcreDesc);

TFrmDefAcreDesc::TFrmDefAcreDesc(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmDefAcreDesc"));
    setWindowTitle(s("INFORME"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    grpDefine = cria<QGroupBox>(this, "grpDefine");
    lblTotal = cria<QLabel>(grpDefine, "lblTotal");
    EdtTotal = CriaSomenteLeitura(grpDefine, "EdtTotal", true);
    LblPorc = cria<QLabel>(grpDefine, "LblPorc");
    LblPorc->setText(s("%"));
    EdtPorc = cria<QLineEdit>(grpDefine, "EdtPorc");
    LblValor = cria<QLabel>(grpDefine, "LblValor");
    LblValor->setText(s("R$"));
    EdtValor = cria<QLineEdit>(grpDefine, "EdtValor");
    for (QLineEdit* e : {EdtPorc, EdtValor}) {
        e->setAlignment(Qt::AlignRight);
        e->setText(s("0,00"));
    }
    lblTotalDef = cria<QLabel>(grpDefine, "lblTotalDef");
    EdtTotalDef = CriaSomenteLeitura(grpDefine, "EdtTotalDef", true);
    BtnAplicar = cria<QPushButton>(this, "BtnAplicar");
    BtnAplicar->setText(s("Aplicar"));
    // With autoDefault on, Enter in a field could press this button through QDialog besides firing
    // returnPressed, and BtnAplicarClick would run twice for one key.
    BtnAplicar->setAutoDefault(false);

    auto* g = new QGridLayout(grpDefine);
    g->addWidget(lblTotal, 0, 0);
    g->addWidget(EdtTotal, 0, 1, 1, 3);
    g->addWidget(LblPorc, 1, 0);
    g->addWidget(EdtPorc, 1, 1);
    g->addWidget(LblValor, 1, 2);
    g->addWidget(EdtValor, 1, 3);
    g->addWidget(lblTotalDef, 2, 0);
    g->addWidget(EdtTotalDef, 2, 1, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnAplicar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpDefine);
    lay->addLayout(botoes);

    // textEdited fires for the user's typing but not for setText, so the reset to "0,00" inside a
    // slot does not call that slot again.
    connect(EdtPorc, &QLineEdit::textEdited, this, &TFrmDefAcreDesc::EdtPorcChange);
    connect(EdtValor, &QLineEdit::textEdited, this, &TFrmDefAcreDesc::EdtValorChange);
    connect(EdtPorc, &QLineEdit::returnPressed, this, &TFrmDefAcreDesc::BtnAplicarClick);
    connect(EdtValor, &QLineEdit::returnPressed, this, &TFrmDefAcreDesc::BtnAplicarClick);
    connect(BtnAplicar, &QPushButton::clicked, this, &TFrmDefAcreDesc::BtnAplicarClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmDefAcreDesc::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmDefAcreDesc::FormShow()
{
    grpDefine->setTitle(sGrpDefine);
    lblTotal->setText(sLblTotal);
    lblTotalDef->setText(sLblTotalDef);
    m_logica.dTotal = dTotal;
    m_logica.sTipo = sTipo;
    // Zeroed on show so that an amount from an earlier use does not count; EdtTotalDef is set to
    // zero below to agree with it.
    m_logica.dInformado = TCentavos();
    EdtTotal->setText(dTotal.Texto());
    EdtTotalDef->setText(Texto::FormatFloat(QStringLiteral("#,##0.00"), 0));
    EdtPorc->setFocus();
    EdtPorc->selectAll();
}

void TFrmDefAcreDesc::mostra() { EdtTotalDef->setText(m_logica.dInformado.TextoSimples()); }

void TFrmDefAcreDesc::EdtPorcChange()
{
    // A false answer means the text was not taken, and the field goes back to "0,00". The amount
    // is redrawn either way, and the text in EdtValor is left alone.
    if (!m_logica.MudaPercentual(EdtPorc->text()))
        EdtPorc->setText(s("0,00"));
    mostra();
}

void TFrmDefAcreDesc::EdtValorChange()
{
    if (!m_logica.MudaValor(EdtValor->text()))
        EdtValor->setText(s("0,00"));
    mostra();
}

void TFrmDefAcreDesc::BtnAplicarClick()
{
    m_logica.Aplica();
    accept();
}
