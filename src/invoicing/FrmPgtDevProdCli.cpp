/*
 * Shows an invoice with its payments and builds the rows that refund its return; a second, smaller
 * dialog enters one account payable. The main window keeps no refund rows of its own: its buttons
 * call m_logica, and the grids and totals are redrawn from there. Grid row numbers are passed to
 * the logic as indexes, so the grids must keep the order of its lists. Loading starts just after
 * the first show, and the window is left through fecha, accepted for a concluded refund and
 * rejected for a cancelled one or a failed load.
 */
#include "invoicing/FrmPgtDevProdCli.h"

#include "pickers/FrmLoccli.h"
#include "finance/AjudaFinanceiro.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPgtDevProdCli);
REGISTRA_JANELA(TFrmPgtDevCtaPagar);

namespace {

// An invalid date gives an empty cell, so a payment without a reminder, for instance, shows
// nothing there.
QString dataFrmPgtDev(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Cells cannot be edited, because the models are display copies and a change typed into them would
// not reach m_logica. bValor aligns amounts to the right.
QStandardItem* celulaFrmPgtDev(const QString& texto, bool bValor = false)
{
    auto* c = new QStandardItem(texto);
    c->setEditable(false);
    if (bValor)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QString simNaoFrmPgtDev(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

// The maker's step-by-step pages of the two refund topics.
constexpr int kTopicoValeVendaFrmPgtDev = 206;
constexpr int kTopicoValeOsFrmPgtDev = 207;

} // namespace

TFrmPgtDevProdCli::TFrmPgtDevProdCli(TDMPrincipal& principal, QWidget* parent)
    : TDialogoTrancado(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmPgtDevProdCli"));
    setWindowTitle(s("PAGAMENTO DA DEVOLUÇÃO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // No close button in the title bar: the user is meant to leave through "Concluir" or, when it
    // is visible, "Cancelar".
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_logica.pai = this;

    // the invoice
    GrpFatura = cria<QGroupBox>(this, "GrpFatura");
    GrpFatura->setTitle(s("FATURA"));
    auto* gf = new QGridLayout(GrpFatura);
    int col = 0;
    // Adds a caption in row 0 and its value label in row 1 of the next column. col advances in the
    // second addWidget, so both share a column; the six calls below fill columns 0 to 5.
    const auto campo = [&](const QString& rotulo, const char* nome) {
        auto* l = cria<QLabel>(GrpFatura, nome);
        gf->addWidget(new QLabel(rotulo, GrpFatura), 0, col);
        gf->addWidget(l, 1, col++);
        return l;
    };
    LblNumero = campo(s("Número"), "LblNumero");
    LblData = campo(s("Data"), "LblData");
    LblAcrescimos = campo(s("Acréscimos"), "LblAcrescimos");
    LblDescontos = campo(s("Descontos"), "LblDescontos");
    LblSubTotal = campo(s("Subtotal"), "LblSubTotal");
    LblTotal = campo(s("Total"), "LblTotal");

    // the customer
    GrpCliente = cria<QGroupBox>(this, "GrpCliente");
    GrpCliente->setTitle(s("DADOS DO CLIENTE"));
    LblNomeCli = cria<QLabel>(GrpCliente, "LblNomeCli");
    LblCnpjCli = cria<QLabel>(GrpCliente, "LblCnpjCli");
    BtnVerCadastro = cria<QPushButton>(GrpCliente, "BtnVerCadastro");
    BtnVerCadastro->setText(s("Ver Cadastro"));
    auto* gc = new QGridLayout(GrpCliente);
    gc->addWidget(new QLabel(s("Nome:"), GrpCliente), 0, 0);
    gc->addWidget(LblNomeCli, 0, 1);
    gc->addWidget(new QLabel(s("CPF/CNPJ:"), GrpCliente), 1, 0);
    gc->addWidget(LblCnpjCli, 1, 1);
    gc->addWidget(BtnVerCadastro, 0, 2, 2, 1);
    gc->setColumnStretch(1, 1);

    // the invoice's payments
    GrpRecebimentos = cria<QGroupBox>(this, "GrpRecebimentos");
    GrpRecebimentos->setTitle(s("RECEBIMENTOS LANÇADOS"));
    // The 13 headers here and the 13 cells appended in mostra must keep the same order; a column
    // added in one place has to be added in the other.
    m_pagamentos = new QStandardItemModel(0, 13, this);
    m_pagamentos->setHorizontalHeaderLabels({s("Det."), s("Forma"), s("Recebimento"), s("Bom Para"), s("Lembrete"),
                                             s("Pagamento"), s("Troco"), s("Descontos"), s("Líquido"), s("Parcela"),
                                             s("Baixa"), s("Fluxo"), s("Observações")});
    GridPgt = Localizador::Grade(GrpRecebimentos, "GridPgt", m_pagamentos);
    GridPgt->horizontalHeader()->setStretchLastSection(true);
    LblDetalhe = cria<QLabel>(GrpRecebimentos, "LblDetalhe");
    BtnDevolverSelecionado = cria<QPushButton>(GrpRecebimentos, "BtnDevolverSelecionado");
    BtnDevolverSelecionado->setText(s("Devolver selecionado"));
    auto* lr = new QVBoxLayout(GrpRecebimentos);
    lr->addWidget(GridPgt, 1);
    auto* lrb = new QHBoxLayout;
    lrb->addWidget(LblDetalhe, 1);
    lrb->addWidget(BtnDevolverSelecionado);
    lr->addLayout(lrb);

    // the refund rows
    GrpDevolucao = cria<QGroupBox>(this, "GrpDevolucao");
    GrpDevolucao->setTitle(s("PAGAMENTOS DA DEVOLUÇÃO"));
    // Filled in this column order by mostraDevolucao.
    m_devolucao = new QStandardItemModel(0, 4, this);
    m_devolucao->setHorizontalHeaderLabels({s("Tipo de pagamento"), s("Valor"), s("Data"), s("Método")});
    GridPgtDev = Localizador::Grade(GrpDevolucao, "GridPgtDev", m_devolucao);
    GridPgtDev->horizontalHeader()->setStretchLastSection(true);
    BtnAdicionarContaPagar = cria<QPushButton>(GrpDevolucao, "BtnAdicionarContaPagar");
    BtnAdicionarContaPagar->setText(s("Adicionar conta a pagar"));
    BtnGerarValeCompra = cria<QPushButton>(GrpDevolucao, "BtnGerarValeCompra");
    BtnGerarValeCompra->setText(s("Gerar vale compra"));
    BtnRemoverSelecionado = cria<QPushButton>(GrpDevolucao, "BtnRemoverSelecionado");
    BtnRemoverSelecionado->setText(s("Remover selecionado"));
    auto* ld = new QVBoxLayout(GrpDevolucao);
    ld->addWidget(GridPgtDev, 1);
    auto* ldb = new QHBoxLayout;
    ldb->addWidget(BtnAdicionarContaPagar);
    ldb->addWidget(BtnGerarValeCompra);
    ldb->addStretch(1);
    ldb->addWidget(BtnRemoverSelecionado);
    ld->addLayout(ldb);

    // totals and buttons
    EdtTotDevolver = CriaSomenteLeitura(this, "EdtTotDevolver", true);
    EdtTotDevolvido = CriaSomenteLeitura(this, "EdtTotDevolvido", true);
    BtnInstrucoes = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{QString(),
          {AjudaFinanceiro::PassoAPasso(s("Criar/Gerar vale compra com o valor do produto devolvido da venda"),
                                        kTopicoValeVendaFrmPgtDev),
           AjudaFinanceiro::PassoAPasso(s("Criar/Gerar vale compra com o valor do produto devolvido da Ordem de Serviço"),
                                        kTopicoValeOsFrmPgtDev)}}});
    BtnConcluir = cria<QPushButton>(this, "BtnConcluir");
    BtnConcluir->setText(s("Concluir"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    // Hidden until FormShow has loaded the data and knows from bSinal whether cancelling is
    // offered.
    BtnCancelar->setVisible(false);
    // No button answers to Enter from elsewhere in the window, so pressing it in a grid cannot
    // conclude the refund or remove a row.
    for (QPushButton* b : {BtnVerCadastro, BtnDevolverSelecionado, BtnAdicionarContaPagar, BtnGerarValeCompra,
                           BtnRemoverSelecionado, BtnInstrucoes, BtnConcluir, BtnCancelar})
        b->setAutoDefault(false);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(BtnInstrucoes);
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(s("Total a devolver"), this));
    rodape->addWidget(EdtTotDevolver);
    rodape->addWidget(new QLabel(s("Total devolvido"), this));
    rodape->addWidget(EdtTotDevolvido);
    rodape->addWidget(BtnCancelar);
    rodape->addWidget(BtnConcluir);

    auto* topo = new QHBoxLayout;
    topo->addWidget(GrpFatura, 3);
    topo->addWidget(GrpCliente, 2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(GrpRecebimentos, 3);
    lay->addWidget(GrpDevolucao, 2);
    lay->addLayout(rodape);

    connect(BtnVerCadastro, &QPushButton::clicked, this, &TFrmPgtDevProdCli::BtnVerCadastroClick);
    connect(BtnDevolverSelecionado, &QPushButton::clicked, this, &TFrmPgtDevProdCli::BtnDevolverSelecionadoClick);
    connect(BtnAdicionarContaPagar, &QPushButton::clicked, this, &TFrmPgtDevProdCli::BtnAdicionarContaPagarClick);
    connect(BtnGerarValeCompra, &QPushButton::clicked, this, &TFrmPgtDevProdCli::BtnGerarValeCompraClick);
    connect(BtnRemoverSelecionado, &QPushButton::clicked, this, &TFrmPgtDevProdCli::BtnRemoverSelecionadoClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmPgtDevProdCli::BtnConcluirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmPgtDevProdCli::BtnCancelarClick);
    // Following the current row rather than mouse clicks keeps the detail right for the arrow keys
    // too. The signal's arguments are dropped and the slot asks the grid for its row. A later
    // setModel on GridPgt would install a new selection model and lose this connection.
    connect(GridPgt->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmPgtDevProdCli::GridPgtCellClick);
    m_p.LigaPrevineFormHide(this);
    resize(980, 640);
}

// The amount to refund is taken to the cent by RoundTo2, as the return's logic always took it.
void TFrmPgtDevProdCli::setTotDevolucao(double v) { dTotDevolucao = TCentavos::DeReais(Texto::RoundTo2(v)); }

void TFrmPgtDevProdCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A second show must not load again, as that would start the refund over.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // After the show, so a deposit with nothing to give back can close the window it opened.
    QTimer::singleShot(0, this, &TFrmPgtDevProdCli::FormShow);
}

void TFrmPgtDevProdCli::AvisaSaida()
{
    m_p.Mensagens().Aviso(s("Necessário concluir a devolução."), kAviso);
}

void TFrmPgtDevProdCli::fecha(bool bOk)
{
    // Raised before accept or reject, so that a check made during the close already finds the
    // window released. FormShow, "Concluir" and "Cancelar" all end the window through here; a new
    // way out should do the same.
    m_podeFechar = true;
    if (bOk)
        accept();
    else
        reject();
}

void TFrmPgtDevProdCli::FormShow()
{
    bool bPronta = false;
    const bool bOk = TentaCadastro(m_p, [&] {
        // Two ways to load. For a deposit, EstornaSinal returns whether there is something to
        // refund. For a return, the ids and the amount must be in the logic before Mostra runs;
        // Mostra gives no result here, so getting past it without an exception counts as ready.
        if (bEstornaSinal) {
            bPronta = m_logica.EstornaSinal(iCodFaturaSinal, iCodPK, sTipo);
        } else {
            m_logica.iCodDev = iCodDev;
            m_logica.iCodFatura = iCodFatura;
            m_logica.dTotDevolucao = dTotDevolucao;
            m_logica.Mostra();
            bPronta = true;
        }
    });
    // bPronta also stays false when an exception cut the block short. Either way the window closes
    // as rejected instead of showing a refund with no data behind it.
    if (!bOk || !bPronta) {
        fecha(false);
        return;
    }
    BtnCancelar->setVisible(m_logica.bSinal);
    mostra();
}

void TFrmPgtDevProdCli::mostra()
{
    const TDadosFatura& f = m_logica.Recebimento.Fatura.Dados;
    // An invoice without a number shows a blank rather than 0.
    LblNumero->setText(f.iNumero > 0 ? QString::number(f.iNumero) : QString());
    LblData->setText(dataFrmPgtDev(f.emissao));
    LblAcrescimos->setText(f.iAcrescimo.Texto());
    LblDescontos->setText(f.iDesconto.Texto());
    LblSubTotal->setText(f.iSubTotal.Texto());
    LblTotal->setText(f.iTotal.Texto());
    // Guarded on its own, so that trouble getting the customer's data does not keep the payments
    // below from being listed.
    TentaCadastro(m_p, [this] {
        GrpCliente->setTitle(m_logica.TituloCliente());
        LblNomeCli->setText(m_logica.NomeCliente());
        LblCnpjCli->setText(m_logica.CnpjCliente());
    });
    // The rows are removed instead of calling clear, which would also drop the column headers.
    m_pagamentos->removeRows(0, m_pagamentos->rowCount());
    // Row i shows Pagamentos.at(i). GridPgtCellClick and BtnDevolverSelecionadoClick rely on that
    // match, so skipping or reordering a payment here would make them act on the wrong one.
    for (const TPagamentoFatura& p : m_logica.Recebimento.Pagamentos) {
        // Change, discount and net amount are worked out by the logic for each payment, while the
        // amount paid comes straight from the payment.
        const TLiquidoPgt l = m_logica.Liquido(p);
        m_pagamentos->appendRow({celulaFrmPgtDev(QStringLiteral("+")), celulaFrmPgtDev(p.sTipoTexto),
                                 celulaFrmPgtDev(dataFrmPgtDev(p.dataPgt)), celulaFrmPgtDev(dataFrmPgtDev(p.bomPara)),
                                 celulaFrmPgtDev(dataFrmPgtDev(p.lembrete)), celulaFrmPgtDev(p.iValor.Texto(), true),
                                 celulaFrmPgtDev(l.iTroco.Texto(), true),
                                 celulaFrmPgtDev(l.iDesconto.Texto(), true),
                                 celulaFrmPgtDev(l.iLiquido.Texto(), true), celulaFrmPgtDev(p.sParcela),
                                 celulaFrmPgtDev(simNaoFrmPgtDev(p.bBaixa)), celulaFrmPgtDev(simNaoFrmPgtDev(p.bLanFlx)),
                                 celulaFrmPgtDev(p.sObs)});
    }
    // The rows were just rebuilt, so a detail text left from the earlier selection could belong to
    // another payment.
    LblDetalhe->clear();
    mostraDevolucao();
}

void TFrmPgtDevProdCli::mostraDevolucao()
{
    // Redraws the refund rows and both totals from m_logica, so it has to follow whatever may
    // change them. Rebuilding also drops the grid's current row, and linha gives -1 until one is
    // chosen again.
    m_devolucao->removeRows(0, m_devolucao->rowCount());
    for (const TLinhaPgtDev& l : m_logica.Linhas)
        m_devolucao->appendRow({celulaFrmPgtDev(TPgtDevProdCli::TextoTipoDevolucao(l.sTipo)),
                                celulaFrmPgtDev(l.iValor.Texto(), true), celulaFrmPgtDev(dataFrmPgtDev(l.data)),
                                celulaFrmPgtDev(l.sForma)});
    EdtTotDevolver->setText(m_logica.iTotDevolucao.Texto());
    EdtTotDevolvido->setText(m_logica.iTotDevolvido.Texto());
}

int TFrmPgtDevProdCli::linha(QTableView* grade) const
{
    const QModelIndex i = grade->currentIndex();
    // -1 means no current row. The button handlers pass it on unchecked, so DevolverSelecionado
    // and RemoverSelecionado receive -1 when nothing is chosen.
    return i.isValid() ? i.row() : -1;
}

void TFrmPgtDevProdCli::GridPgtCellClick()
{
    const int i = linha(GridPgt);
    // Removing rows in mostra moves the current row and can trigger this slot with no valid row,
    // hence the range check. With 3 payments, rows 0 to 2 show a detail, while -1 or 3 empties the
    // label.
    LblDetalhe->setText(i >= 0 && i < m_logica.Recebimento.Pagamentos.size()
                            ? TPgtDevProdCli::Detalhe(m_logica.Recebimento.Pagamentos.at(i))
                            : QString());
}

void TFrmPgtDevProdCli::BtnVerCadastroClick()
{
    // Calls mostra and not mostraDevolucao, because the customer's title, name and CPF/CNPJ are
    // filled there.
    if (m_logica.VerCadastro())
        mostra();
}

void TFrmPgtDevProdCli::BtnDevolverSelecionadoClick()
{
    // The payment is identified by its row in GridPgt. The refund grid is redrawn if the call went
    // through; otherwise it stays as it was. The next two buttons follow the same pattern.
    if (TentaCadastro(m_p, [this] { m_logica.DevolverSelecionado(linha(GridPgt)); }))
        mostraDevolucao();
}

void TFrmPgtDevProdCli::BtnAdicionarContaPagarClick()
{
    if (TentaCadastro(m_p, [this] { m_logica.AdicionarContaPagar(); }))
        mostraDevolucao();
}

void TFrmPgtDevProdCli::BtnGerarValeCompraClick()
{
    if (TentaCadastro(m_p, [this] { m_logica.GerarValeCompra(); }))
        mostraDevolucao();
}

void TFrmPgtDevProdCli::BtnRemoverSelecionadoClick()
{
    TentaCadastro(m_p, [this] { m_logica.RemoverSelecionado(linha(GridPgtDev)); });
    // Redrawn whatever the outcome, so the grid shows the rows the logic really holds even if the
    // removal failed.
    mostraDevolucao();
}

void TFrmPgtDevProdCli::BtnConcluirClick()
{
    bool bFeito = false;
    // bFeito stays false both when Concluir declines and when an exception ends it early. The
    // window then remains open with rows and totals redrawn, so the user can adjust the refund and
    // try again.
    TentaCadastro(m_p, [&] { bFeito = m_logica.Concluir(); });
    if (bFeito) {
        fecha(true);
        return;
    }
    mostraDevolucao();
}

void TFrmPgtDevProdCli::BtnCancelarClick()
{
    bool bFeito = false;
    TentaCadastro(m_p, [&] { bFeito = m_logica.Cancelar(); });
    // A completed cancellation closes as rejected, so the opener can tell it from a concluded
    // refund; otherwise the window stays open with the rows redrawn.
    if (bFeito)
        fecha(false);
    else
        mostraDevolucao();
}

// ---- "DEVOLUÇÃO - CONTA À PAGAR" ----------------------------------------------------------------

TFrmPgtDevCtaPagar::TFrmPgtDevCtaPagar(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmPgtDevCtaPagar"));
    setWindowTitle(s("DEVOLUÇÃO - CONTA À PAGAR"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EdtValor = cria<QLineEdit>(this, "EdtValor");
    EdtValor->setAlignment(Qt::AlignRight);
    CmbBcoCta = cria<QComboBox>(this, "CmbBcoCta");
    // Editable, so the text handed to Lanca may be one that is not in the list of accounts.
    CmbBcoCta->setEditable(true);
    CmbBcoCta->setMinimumContentsLength(24);
    BtnCadBco = cria<QPushButton>(this, "BtnCadBco");
    BtnCadBco->setText(QStringLiteral("..."));
    BtnLancar = cria<QPushButton>(this, "BtnLancar");
    BtnLancar->setText(s("Lançar"));
    for (QPushButton* b : {BtnCadBco, BtnLancar})
        b->setAutoDefault(false);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(s("Valor:"), this), 0, 0);
    g->addWidget(EdtValor, 0, 1, 1, 2);
    g->addWidget(new QLabel(s("Banco/Conta:"), this), 1, 0);
    g->addWidget(CmbBcoCta, 1, 1);
    g->addWidget(BtnCadBco, 1, 2);
    g->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnLancar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addLayout(botoes);
    connect(BtnCadBco, &QPushButton::clicked, this, &TFrmPgtDevCtaPagar::BtnCadBcoClick);
    connect(BtnLancar, &QPushButton::clicked, this, &TFrmPgtDevCtaPagar::BtnLancarClick);
    m_p.LigaPrevineFormHide(this);
    resize(420, 140);
}

void TFrmPgtDevCtaPagar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Showing the dialog again keeps the value and account already entered. Unlike the main
    // window's, this FormShow does not close the dialog, so it can run directly inside the event.
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void TFrmPgtDevCtaPagar::enche()
{
    // Saved first because refilling changes the edit text: clear empties it, and adding items to
    // an empty combo box selects the first one. Index -1 undoes that selection and setEditText
    // restores the text, so on first opening the box stays blank instead of proposing an account
    // the user did not choose.
    const QString atual = CmbBcoCta->currentText();
    CmbBcoCta->clear();
    TentaCadastro(m_p, [this] { CmbBcoCta->addItems(m_logica.Contas()); });
    CmbBcoCta->setCurrentIndex(-1);
    CmbBcoCta->setEditText(atual);
}

void TFrmPgtDevCtaPagar::FormShow()
{
    // dValor has to be set before the first show, as it is read here once. The text is selected
    // below, so typing replaces the proposed amount.
    EdtValor->setText(dValor.TextoSimples());
    enche();
    EdtValor->setFocus();
    EdtValor->selectAll();
}

void TFrmPgtDevCtaPagar::BtnCadBcoClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadBcoConta"), m_p, this);
    // Accounts may have been added or changed in that window, so the list is read again however it
    // was closed; enche keeps the text already in the box.
    enche();
}

void TFrmPgtDevCtaPagar::BtnLancarClick()
{
    bool bOk = false;
    // Both texts go to Lanca as typed. If it returns false or throws, bOk stays false and the
    // dialog remains open with the entries untouched.
    TentaCadastro(m_p, [&] { bOk = m_logica.Lanca(EdtValor->text(), CmbBcoCta->currentText()); });
    if (bOk)
        accept();
}
