/*
 * Takes the amount and date of a cash receipt and has TLancDin write it. FormShow prepares the
 * fields at each show from what the opener set, and BtnLancarClick runs one attempt. A positive
 * payment code closes the window as accepted, and anything else leaves it open on the value field.
 */
#include "invoicing/FrmLancDin.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLancDin);

TFrmLancDin::TFrmLancDin(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmLancDin"));
    setWindowTitle(s("DINHEIRO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    GrpInforme = cria<QGroupBox>(this, "GrpInforme");
    GrpInforme->setTitle(s("INFORME"));
    LblValor = cria<QLabel>(GrpInforme, "LblValor");
    LblValor->setText(s("Valor recebido:"));
    EdtValor = cria<QLineEdit>(GrpInforme, "EdtValor");
    EdtValor->setAlignment(Qt::AlignRight);
    // This text is only a starting value, since FormShow replaces it with the suggested amount.
    EdtValor->setText(s("0,00"));
    EdtValor->setToolTip(s("<enter>"));
    LblData = cria<QLabel>(GrpInforme, "LblData");
    LblData->setText(s("Data recebimento:"));
    DataPick = cria<TEditData>(GrpInforme, "DataPick");
    BtnLancar = cria<QPushButton>(this, "BtnLancar");
    BtnLancar->setText(s("Lançar"));
    // Enter in the value field already launches through returnPressed. As an auto-default button
    // of the dialog this one could be clicked by the same key press, launching twice.
    BtnLancar->setAutoDefault(false);

    auto* g = new QGridLayout(GrpInforme);
    g->addWidget(LblValor, 0, 0);
    g->addWidget(EdtValor, 0, 1);
    g->addWidget(LblData, 1, 0);
    g->addWidget(DataPick, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnLancar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpInforme);
    lay->addLayout(botoes);

    connect(EdtValor, &QLineEdit::returnPressed, this, &TFrmLancDin::BtnLancarClick);
    connect(BtnLancar, &QPushButton::clicked, this, &TFrmLancDin::BtnLancarClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmLancDin::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmLancDin::FormShow()
{
    // The date is set even when the field stays hidden, because Lanca receives DataPick's date
    // whether or not bAltData is on.
    DataPick->setDate(m_p.DataServidor());
    LblData->setVisible(bAltData);
    DataPick->setVisible(bAltData);
    EdtValor->setText(dValorSugest.TextoSimples());
    EdtValor->setFocus();
    EdtValor->selectAll();
}

void TFrmLancDin::BtnLancarClick()
{
    // The disabled button doubles as a busy mark, because Enter calls this slot directly and could
    // otherwise start a second receipt during the first.
    if (!BtnLancar->isEnabled())
        return;
    BtnLancar->setEnabled(false);
    TLancDin l(m_p);
    l.bPgtFatura = bPgtFatura;
    l.bAltData = bAltData;
    l.iCodCxa = iCodCxa;
    l.iCodDiaCxa = iCodDiaCxa;
    l.icodFatura = icodFatura;
    l.dValorSugest = dValorSugest;
    try {
        iCodPgt = l.Lanca(EdtValor->text(), DataPick->date());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        // An exception leaves no result from Lanca, so -1 is set to keep a code from an earlier
        // attempt from passing the test below.
        iCodPgt = -1;
    }
    BtnLancar->setEnabled(true);
    // The typed amount is left as it is after a failure, so the user can correct it and try again.
    if (iCodPgt > 0)
        accept();
    else
        EdtValor->setFocus();
}
