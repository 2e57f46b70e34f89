/*
 * Collects a name, a CPF and an editable text, and hands them to TCompDivida for printing. The
 * opener sets sTexto before showing the dialog; the text is copied into the memo on show, and
 * printing uses the memo, so the user's edits count while sTexto stays as it was. The dialog
 * accepts only when nothing is reported missing.
 */
#include "cash/FrmCompDivida.h"

#include "cash/CompDivida.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCompDivida);

TFrmCompDivida::TFrmCompDivida(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCompDivida"));
    setWindowTitle(s("COMPROVANTE DE DÍVIDA"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_p.LigaPrevineFormHide(this);

    GrpDados = cria<QGroupBox>(this, "GrpDados");
    GrpDados->setTitle(s("DADOS"));
    EdtNome = cria<QLineEdit>(GrpDados, "EdtNome");
    EdtCPF = cria<QLineEdit>(GrpDados, "EdtCPF");
    // The field starts with one space rather than empty, and its text is passed to Imprimir()
    // untrimmed.
    EdtCPF->setText(QStringLiteral(" "));
    auto* form = new QFormLayout(GrpDados);
    form->addRow(s("Nome"), EdtNome);
    form->addRow(s("CPF"), EdtCPF);

    GrpComprovante = cria<QGroupBox>(this, "GrpComprovante");
    GrpComprovante->setTitle(s("COMPROVANTE"));
    memoTexto = cria<QPlainTextEdit>(GrpComprovante, "memoTexto");
    auto* layTexto = new QVBoxLayout(GrpComprovante);
    layTexto->addWidget(memoTexto);

    BtnImprimir = CriaBotao(this, "BtnImprimir", s("  Imprimir"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnImprimir);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpDados);
    lay->addWidget(GrpComprovante, 1);
    lay->addLayout(botoes);
    resize(520, 380);

    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCompDivida::BtnImprimirClick);
}

void TFrmCompDivida::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Filling the memo on those would throw away what the user has edited.
    if (!e->spontaneous())
        memoTexto->setPlainText(sTexto);
    QDialog::showEvent(e);
}

void TFrmCompDivida::BtnImprimirClick()
{
    // The result names the missing field. The dialog then stays open with the focus there, and a
    // later click tries again with the corrected fields.
    switch (TCompDivida(m_p).Imprimir(EdtNome->text(), EdtCPF->text(), memoTexto->toPlainText())) {
    case TCompDivida::TFalta::Nome: EdtNome->setFocus(); return;
    case TCompDivida::TFalta::CPF: EdtCPF->setFocus(); return;
    case TCompDivida::TFalta::Nada: accept(); return;
    }
}
