/*
 * Two dialogs ask which of three actions to take and share one implementation. Each button passes
 * its code to escolhe, which stores it and accepts the dialog; the opener then reads it through
 * Opcao or the escolha property. Nothing is written to the configuration here, so keeping the
 * choice is left to the opener.
 */
#include "invoicing/FrmPergNFCE.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPergNFCE);
REGISTRA_JANELA(TFrmPergSAT);

TFrmPergNFCE::TFrmPergNFCE(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmPergNFCE"));
    setWindowTitle(s("OPÇÃO DA NFC-e"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    LblAcao = cria<QLabel>(this, "LblAcao");
    LblAcao->setText(s("Selecione qual ação referente a NFC-e o programa irá executar ao concluir uma fatura nesse caixa."));
    LblAcao->setWordWrap(true);
    LblConfig = cria<QLabel>(this, "LblConfig");
    LblConfig->setText(s("Você também pode alterar essa configuração acessando a aba: CAIXA > CONFIGURAÇÕES campo: NFC-e."));
    LblConfig->setWordWrap(true);

    BtnSempreGerar = cria<QPushButton>(this, "BtnSempreGerar");
    BtnSempreGerar->setText(s("Sempre gerar"));
    BtnPerguntarAntes = cria<QPushButton>(this, "BtnPerguntarAntes");
    BtnPerguntarAntes->setText(s("Perguntar antes"));
    BtnNaoGerar = cria<QPushButton>(this, "BtnNaoGerar");
    BtnNaoGerar->setText(s("Não gerar"));
    // Inside a QDialog push buttons are auto-default, so without this a stray Enter would pick an
    // option.
    for (QPushButton* b : {BtnSempreGerar, BtnPerguntarAntes, BtnNaoGerar})
        b->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnSempreGerar);
    botoes->addWidget(BtnPerguntarAntes);
    botoes->addWidget(BtnNaoGerar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblAcao);
    lay->addLayout(botoes);
    lay->addWidget(LblConfig);

    connect(BtnSempreGerar, &QPushButton::clicked, this, &TFrmPergNFCE::BtnSempreGerarClick);
    connect(BtnPerguntarAntes, &QPushButton::clicked, this, &TFrmPergNFCE::BtnPerguntarAntesClick);
    connect(BtnNaoGerar, &QPushButton::clicked, this, &TFrmPergNFCE::BtnNaoGerarClick);
    m_p.LigaPrevineFormHide(this);
    resize(480, 160);
}

void TFrmPergNFCE::escolhe(const QString& sOpcao)
{
    // Stored before accept, because the opener may read the choice as soon as the modal loop ends.
    m_opcao = sOpcao;
    accept();
}

void TFrmPergNFCE::BtnSempreGerarClick()
{
    escolhe(s("IMP"));
}

void TFrmPergNFCE::BtnPerguntarAntesClick()
{
    escolhe(s("PERG"));
}

void TFrmPergNFCE::BtnNaoGerarClick()
{
    escolhe(s("NIMP"));
}

// The base constructor has already built the widgets, layout and connections; this one replaces
// the name and texts, so the buttons give the same three codes. A change to the base layout
// therefore shows in both dialogs.
TFrmPergSAT::TFrmPergSAT(TDMPrincipal& principal, QWidget* parent) : TFrmPergNFCE(principal, parent)
{
    setObjectName(QStringLiteral("FrmPergSAT"));
    setWindowTitle(s("OPÇÃO DO SAT"));
    LblAcao->setText(s("Selecione qual ação referente ao SAT CF-E será executada ao concluir uma fatura nesse caixa."));
    LblConfig->setText(s("Você pode alterar essa configuração acessando a aba: CAIXA > CONFIGURAÇÕES > campo:  SAT CF-e."));
}
