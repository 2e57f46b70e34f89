/*
 * Finds a voucher, shows it and lets the user take it as payment. A typed number and a pick in the
 * finder both go through m_uti, which holds the current voucher in Vale, and mostra() repaints the
 * read-only fields from there after each attempt. Utilizar then decides whether the window may be
 * accepted, and the choice is read from m_uti as well. A TErroBanco raised by these calls is
 * caught in the handler and shown, so the window stays open for another try.
 */
#include "invoicing/FrmUtiValCompra.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmUtiValCompra);

TFrmUtiValCompra::TFrmUtiValCompra(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_uti(principal)
{
    setObjectName(QStringLiteral("FrmUtiValCompra"));
    setWindowTitle(s("UTILIZAR VALE COMPRA"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    EdtNumero = cria<QLineEdit>(this, "EdtNumero");
    EdtNumero->setMaxLength(15);
    EdtNumero->setToolTip(s("<zeros a esquerda podem ser omitidos>"));
    EdtNumero->setPlaceholderText(s("<zeros a esquerda podem ser omitidos>"));
    BtnLocalizar = cria<QPushButton>(this, "BtnLocalizar");
    BtnLocalizar->setText(s("Localizar..."));
    // Enter in the number box also reaches the dialog, which would click an auto-default button:
    // the search would run and the finder would open on the same key.
    BtnLocalizar->setAutoDefault(false);
    EdtNumVale = CriaSomenteLeitura(this, "EdtNumVale");
    EdtEmissao = CriaSomenteLeitura(this, "EdtEmissao");
    EdtValorVale = CriaSomenteLeitura(this, "EdtValorVale", true);
    EdtSituacao = CriaSomenteLeitura(this, "EdtSituacao");
    MemoObs = cria<QPlainTextEdit>(this, "MemoObs");
    MemoObs->setReadOnly(true);
    // Read-only text could still take the focus; without it, Tab skips the notes.
    MemoObs->setFocusPolicy(Qt::NoFocus);
    MemoObs->setMaximumHeight(70);
    BtnUtilizar = cria<QPushButton>(this, "BtnUtilizar");
    BtnUtilizar->setText(s("Utilizar"));
    BtnUtilizar->setAutoDefault(false);
    BtnUtilizar->setMinimumHeight(32);

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(s("Número do Vale:"), this));
    busca->addWidget(EdtNumero, 1);
    busca->addWidget(BtnLocalizar);
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(s("Número"), this), 0, 0);
    grade->addWidget(EdtNumVale, 0, 1);
    grade->addWidget(new QLabel(s("Emitido em"), this), 0, 2);
    grade->addWidget(EdtEmissao, 0, 3);
    grade->addWidget(new QLabel(s("Valor"), this), 1, 0);
    grade->addWidget(EdtValorVale, 1, 1);
    grade->addWidget(new QLabel(s("Situação"), this), 1, 2);
    grade->addWidget(EdtSituacao, 1, 3);
    grade->addWidget(new QLabel(s("Observações"), this), 2, 0, Qt::AlignTop);
    grade->addWidget(MemoObs, 2, 1, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnUtilizar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(busca);
    lay->addLayout(grade);
    lay->addLayout(botoes);
    resize(540, 240);

    // Despite the slot's name, the search runs on the Enter key and not when the box gains the
    // focus.
    connect(EdtNumero, &QLineEdit::returnPressed, this, &TFrmUtiValCompra::EdtNumeroEnter);
    connect(BtnLocalizar, &QPushButton::clicked, this, &TFrmUtiValCompra::BtnLocalizarClick);
    connect(BtnUtilizar, &QPushButton::clicked, this, &TFrmUtiValCompra::BtnUtilizarClick);
}

void TFrmUtiValCompra::mostra()
{
    const TValeCompra& v = m_uti.Vale;
    EdtNumVale->setText(v.sNumero);
    // An invalid date is shown as blank. The amount below depends on Existe(), so having no
    // voucher leaves an empty field and not a zero amount.
    EdtEmissao->setText(v.emissao.isValid() ? v.emissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    EdtValorVale->setText(v.Existe() ? v.iValor.Texto() : QString());
    EdtSituacao->setText(v.sStatus);
    MemoObs->setPlainText(v.sObs);
}

void TFrmUtiValCompra::EdtNumeroEnter()
{
    // Stays false when the search throws, so the focus is not moved to Utilizar.
    bool bPode = false;
    try {
        bPode = m_uti.Pesquisa(EdtNumero->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    // Repainted after a miss or an error too, so the fields match what m_uti holds now and not the
    // previous search.
    mostra();
    if (bPode)
        BtnUtilizar->setFocus();
}

void TFrmUtiValCompra::BtnLocalizarClick()
{
    // The finder is opened by its class name, so this code needs no include of it. The result is
    // empty when no voucher was chosen there.
    const std::optional<TValeCompra> escolhido =
        Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmLocValeCompra"), m_p, this).Escolha<TValeCompra>();
    // Leaves the typed number and the voucher on screen untouched.
    if (!escolhido || !escolhido->Existe())
        return;
    // Setting the text from code does not emit returnPressed, so the number is not searched a
    // second time.
    EdtNumero->setText(escolhido->sNumero);
    bool bPode = false;
    try {
        bPode = m_uti.DoLocalizador(*escolhido);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    mostra();
    if (bPode)
        BtnUtilizar->setFocus();
}

void TFrmUtiValCompra::BtnUtilizarClick()
{
    // Disabled while the call runs, so a second click cannot start it again if messages are
    // processed meanwhile.
    BtnUtilizar->setEnabled(false);
    bool bUtiliza = false;
    try {
        bUtiliza = m_uti.Utilizar();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    // Reached after an error as well, since the exception was already caught; otherwise the button
    // would stay disabled.
    BtnUtilizar->setEnabled(true);
    // Utilizar may have changed what m_uti holds, so the fields are repainted even when the window
    // stays open.
    mostra();
    if (bUtiliza)
        accept();
}
