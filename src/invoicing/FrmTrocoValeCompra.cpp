/*
 * Offers three ways to give the change, one per button. Each click builds a new TTrocoValeCompra
 * from the window's properties, runs one of its methods and passes the object and its answer to
 * conclui(). Only a true answer stores the choice and closes the window; otherwise another button
 * can be tried. The opener sets dTroco, iCodCli and bDevolucao beforehand and reads escolha after
 * the window is accepted.
 */
#include "invoicing/FrmTrocoValeCompra.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmTrocoValeCompra);

TFrmTrocoValeCompra::TFrmTrocoValeCompra(TDMPrincipal& principal, QWidget* parent) : TDialogoTrancado(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmTrocoValeCompra"));
    setWindowTitle(s("TROCO DO VALE COMPRA"));
    // No border icons: the window ends through one of its choices.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));

    LblTroco = cria<QLabel>(this, "LblTroco");
    QFont negrito = LblTroco->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    LblTroco->setFont(negrito);
    LblTroco->setAlignment(Qt::AlignCenter);
    BtnSemTroco = cria<QPushButton>(this, "BtnSemTroco");
    BtnSemTroco->setText(s("Sem troco"));
    BtnPagoDinheiro = cria<QPushButton>(this, "BtnPagoDinheiro");
    BtnPagoDinheiro->setText(s("Pago em dinheiro"));
    BtnNovoVale = cria<QPushButton>(this, "BtnNovoVale");
    BtnNovoVale->setText(s("Novo vale compra"));
    // Without auto-default, a stray Enter does not settle the change; a button has to be clicked
    // or given the focus first.
    for (QPushButton* b : {BtnSemTroco, BtnPagoDinheiro, BtnNovoVale}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
    }

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnSemTroco);
    botoes->addWidget(BtnPagoDinheiro);
    botoes->addWidget(BtnNovoVale);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblTroco);
    lay->addLayout(botoes);

    setMinimumWidth(440);

    connect(BtnSemTroco, &QPushButton::clicked, this, &TFrmTrocoValeCompra::BtnSemTrocoClick);
    connect(BtnPagoDinheiro, &QPushButton::clicked, this, &TFrmTrocoValeCompra::BtnPagoDinheiroClick);
    connect(BtnNovoVale, &QPushButton::clicked, this, &TFrmTrocoValeCompra::BtnNovoValeClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmTrocoValeCompra::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs on every show, which does no harm because it only rewrites the label from dTroco.
    FormShow();
}

void TFrmTrocoValeCompra::FormShow()
{
    LblTroco->setText(s("Troco: R$ ") + dTroco.Texto());
}

TTrocoValeCompra TFrmTrocoValeCompra::logica()
{
    // Made anew for each click, so an attempt that was refused leaves nothing behind in the next
    // one.
    TTrocoValeCompra t(m_p);
    t.dTroco = dTroco;
    t.iCodCli = iCodCli;
    t.bDevolucao = bDevolucao;
    t.pai = this;
    return t;
}

void TFrmTrocoValeCompra::conclui(const TTrocoValeCompra& t, bool bFecha)
{
    // False means that the option was not carried through: m_escolha stays as it was and the
    // window remains open.
    if (!bFecha)
        return;
    // Copied out because t is a local of the button's method and ends with it. The choice and
    // m_podeFechar are both set before accept(), so they are in place when the window closes.
    m_escolha = t.Escolha();
    m_podeFechar = true;
    accept();
}

void TFrmTrocoValeCompra::BtnSemTrocoClick()
{
    TTrocoValeCompra t = logica();
    // The option must run before conclui(), which reads the choice it leaves in t. The other two
    // buttons keep the same order.
    const bool bFecha = t.SemTroco();
    conclui(t, bFecha);
}

void TFrmTrocoValeCompra::BtnPagoDinheiroClick()
{
    TTrocoValeCompra t = logica();
    const bool bFecha = t.EmDinheiro();
    conclui(t, bFecha);
}

void TFrmTrocoValeCompra::BtnNovoValeClick()
{
    TTrocoValeCompra t = logica();
    const bool bFecha = t.NovoValeCompra();
    conclui(t, bFecha);
}

void TFrmTrocoValeCompra::AvisaSaida()
{
    m_p.Mensagens().Aviso(s("Escolha a opção de troco."), kAviso);
}
