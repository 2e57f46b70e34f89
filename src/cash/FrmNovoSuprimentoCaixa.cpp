/*
 * Takes an amount, an observation and a source account for cash put into a register, and passes
 * them to Suprimento to be booked. The opener sets iCodCxa and iCodDiaCxa before the first show,
 * which copies them into Suprimento and fills the account list. Opening the list fetches the
 * accounts again through a different call, keeping the current choice where possible. Confirming
 * closes the dialog only if Lanca reports success; otherwise Lanca's focus code picks the field to
 * return to.
 */
#include "cash/FrmNovoSuprimentoCaixa.h"

#include "ui/Cadastro.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoSuprimentoCaixa);

TFrmNovoSuprimentoCaixa::TFrmNovoSuprimentoCaixa(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Suprimento(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoSuprimentoCaixa"));
    setWindowTitle(s("SUPRIMENTO DE CAIXA"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    GrpCaixa = cria<QGroupBox>(this, "GrpCaixa");
    GrpCaixa->setTitle(s("CAIXA"));
    EdtCaixa = CriaSomenteLeitura(GrpCaixa, "EdtCaixa");
    (new QVBoxLayout(GrpCaixa))->addWidget(EdtCaixa);

    GrpDados = cria<QGroupBox>(this, "GrpDados");
    GrpDados->setTitle(s("DADOS DO SUPRIMENTO"));
    EdtValdin = cria<QLineEdit>(GrpDados, "EdtValdin");
    EdtValdin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdtValdin->setText(s("0,00"));
    Memo1 = cria<QPlainTextEdit>(GrpDados, "Memo1");
    Memo1->setTabChangesFocus(true);
    Memo1->setMaximumHeight(Memo1->fontMetrics().height() * 4);
    LimitaTexto(Memo1, 50);
    cmbBcoCta = cria<TComboAoAbrir>(GrpDados, "cmbBcoCta");
    cmbBcoCta->setEditable(false);
    cmbBcoCta->setMaxVisibleItems(15);
    // Runs the refill when the list is opened. Capturing this is sound because the combo is a
    // descendant of the dialog and is destroyed with it.
    cmbBcoCta->AoAbrir = [this] { cmbBcoCtaDropDown(); };
    btnLancar = CriaBotao(GrpDados, "btnLancar", s("Lançar"));
    btnCancelar = CriaBotao(GrpDados, "btnCancelar", s("Cancelar"));

    auto* g = new QGridLayout(GrpDados);
    g->addWidget(new QLabel(s("Valor"), GrpDados), 0, 0);
    g->addWidget(EdtValdin, 0, 1);
    g->addWidget(new QLabel(s("Observações"), GrpDados), 1, 0, Qt::AlignTop);
    g->addWidget(Memo1, 1, 1);
    g->addWidget(new QLabel(s("Origem - Banco/Conta"), GrpDados), 2, 0);
    g->addWidget(cmbBcoCta, 2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnLancar);
    botoes->addWidget(btnCancelar);
    g->addLayout(botoes, 3, 0, 1, 2);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpCaixa);
    lay->addWidget(GrpDados);
    resize(420, 320);

    connect(btnCancelar, &QPushButton::clicked, this, &TFrmNovoSuprimentoCaixa::btnCancelarClick);
    connect(btnLancar, &QPushButton::clicked, this, &TFrmNovoSuprimentoCaixa::btnLancarClick);
}

void TFrmNovoSuprimentoCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Later shows skip the load, which would otherwise reset the chosen account to the first one.
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

// The keys go in first because the reads that follow take no arguments. contas lives outside the
// lambda, so if nothing could be read it is simply empty and the combo is left with no choice
// (index -1); otherwise the first account is preselected.
void TFrmNovoSuprimentoCaixa::FormShow()
{
    Suprimento.iCodCxa = iCodCxa;
    Suprimento.iCodDiaCxa = iCodDiaCxa;
    QStringList contas;
    TentaCadastro(m_p, [&] {
        contas = Suprimento.Contas();
        EdtCaixa->setText(Suprimento.DescricaoCaixa());
    });
    cmbBcoCta->clear();
    cmbBcoCta->addItems(contas);
    cmbBcoCta->setCurrentIndex(contas.isEmpty() ? -1 : 0);
    EdtValdin->setFocus();
    EdtValdin->selectAll();
}

// Rebuilds the list from TodasContas, while FormShow uses Contas, so the entries and their
// positions may differ.
void TFrmNovoSuprimentoCaixa::cmbBcoCtaDropDown()
{
    QStringList contas;
    TentaCadastro(m_p, [&] { contas = Suprimento.TodasContas(); });
    // Read before clear(), which wipes it. The choice is restored by text, not index: if "B" was
    // at 0 and the new list is A, B, C, findText gives 1. A text no longer listed gives -1,
    // leaving nothing chosen.
    const QString atual = cmbBcoCta->currentText();
    // Keeps the combo from announcing the temporary empty state and the reselection as changes of
    // choice; it lasts until the method returns.
    const QSignalBlocker bloqueio(cmbBcoCta);
    cmbBcoCta->clear();
    cmbBcoCta->addItems(contas);
    cmbBcoCta->setCurrentIndex(cmbBcoCta->findText(atual));
}

void TFrmNovoSuprimentoCaixa::btnCancelarClick()
{
    reject();
}

void TFrmNovoSuprimentoCaixa::btnLancarClick()
{
    if (!btnLancar->isEnabled())
        return;
    btnLancar->setEnabled(false);
    bool lancado = false;
    int foco = 0;
    // The account travels as its displayed text, so that text is what identifies it to Lanca.
    TentaCadastro(m_p, [&] { lancado = Suprimento.Lanca(EdtValdin->text(), cmbBcoCta->currentText(), Memo1->toPlainText(), &foco); });
    btnLancar->setEnabled(true);
    if (lancado) {
        accept();
        return;
    }
    // Code 1 leads back to the amount, selected for retyping, and 2 to the account. With 0, the
    // starting value, the focus is left alone.
    if (foco == 1) {
        EdtValdin->setFocus();
        EdtValdin->selectAll();
    } else if (foco == 2)
        cmbBcoCta->setFocus();
}
