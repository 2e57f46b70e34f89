/*
 * Shows a cash shortage and lets the user open a debt voucher for it or book it as an expense. The
 * caller sets the register, the day and the difference after construction, so the amount is
 * written to the screen only in showEvent. Both buttons work from dDiferenca, not from the text
 * shown. The booking itself is left to TDifCaixa, and BtnAjustarClick accepts the dialog only when
 * that reports success.
 */
#include "cash/FrmDifDin.h"

#include "cash/DifCaixa.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDifDin);

TFrmDifDin::TFrmDifDin(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmDifDin"));
    setWindowTitle(s("AJUSTE DE DIFERENÇA DO CAIXA - DINHEIRO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* grpDif = new QGroupBox(s("DIFERENÇA"), this);
    grpDif->setObjectName(QStringLiteral("GrpDiferenca"));
    auto* ld = new QHBoxLayout(grpDif);
    EdtDiferenca = CriaSomenteLeitura(grpDif, "EdtDiferenca", true);
    ld->addWidget(EdtDiferenca);
    lay->addWidget(grpDif);
    auto* grpSol = new QGroupBox(s("SOLUÇÃO ADOTADA"), this);
    grpSol->setObjectName(QStringLiteral("PnlSolucao"));
    auto* ls = new QVBoxLayout(grpSol);
    for (const char* t : {"Será gerada uma DESPESA debitando o CAIXA INTERNO com o valor da diferença.",
                          "É possível gerar um comprovante de reconhecimento de dívida para ser assinado pelo responsável pela "
                          "diferença.",
                          "Caso a diferença venha a ser paga, será necessário lançar manualmente um RECEBIMENTO para normalizar o "
                          "saldo do CAIXA INTERNO."}) {
        auto* l = new QLabel(s(t), grpSol);
        l->setWordWrap(true);
        ls->addWidget(l);
    }
    lay->addWidget(grpSol);
    auto* grpObs = new QGroupBox(s("OBSERVAÇÕES"), this);
    grpObs->setObjectName(QStringLiteral("GrpObs"));
    auto* lo = new QVBoxLayout(grpObs);
    MemoObs = cria<QPlainTextEdit>(grpObs, "MemoObs");
    MemoObs->setMaximumHeight(70);
    lo->addWidget(MemoObs);
    lay->addWidget(grpObs);
    auto* botoes = new QHBoxLayout;
    BtnComprovante = cria<QPushButton>(this, "BtnComprovante");
    BtnComprovante->setText(s("Comprovante"));
    BtnAjustar = cria<QPushButton>(this, "BtnAjustar");
    BtnAjustar->setText(s("Ajustar"));
    botoes->addWidget(BtnComprovante);
    botoes->addStretch(1);
    botoes->addWidget(BtnAjustar);
    lay->addLayout(botoes);
    // Push buttons in a dialog are auto-default from the start, so Enter could press one. The loop
    // runs after both buttons exist, or it would miss the later one.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(BtnComprovante, &QPushButton::clicked, this, &TFrmDifDin::BtnComprovanteClick);
    connect(BtnAjustar, &QPushButton::clicked, this, &TFrmDifDin::BtnAjustarClick);
    resize(580, 500);
}

void TFrmDifDin::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdtDiferenca->setText(dDiferenca.Texto());
}

void TFrmDifDin::BtnComprovanteClick()
{
    // The voucher is opened by class name and takes its sentence through sTexto; this dialog stays
    // open behind it.
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCompDivida"), m_p, this,
                                {{"sTexto", s("Reconheço e pagarei a dívida referente às diferenças em DINHEIRO do caixa, no valor de ")
                                                + Texto::FormatFloat(s("R$ #,##0.00"), dDiferenca.Reais())}});
}

void TFrmDifDin::BtnAjustarClick()
{
    // feito stays false unless AjustaDinheiro returns true, so a refused adjustment keeps the
    // dialog open with the remark still typed in.
    bool feito = false;
    TentaCadastro(m_p, [&] {
        // iCodMovDia goes where the card dialog passes its iCodDiaCxa, as the cash day of the
        // TDifCaixa.
        feito = TDifCaixa(m_p, iCodCxa, iCodMovDia, sDesCxa).AjustaDinheiro(dDiferenca, MemoObs->toPlainText());
    });
    if (feito)
        accept();
}
