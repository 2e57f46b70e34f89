// "Receber...", "Visualizar Fatura", the tab "Recebimentos" and the insurer's tab of the order
// window: the logic is TRecebimentoOs, TPagamentosOs and TSeguradoraOs; here the menus pop up at
// the click and the order is shown again afterwards.
#include "orders/FrmOs.h"

#include "database/ErroBanco.h"
#include "orders/PagamentosOs.h"
#include "orders/RecebimentoOs.h"
#include "orders/SeguradoraOs.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The columns of the payments grid, in the order shown.
enum TColunaPgtOs { kColTipoPgtOs, kColDataPgtOs, kColValorPgtOs, kColBomParaPgtOs, kColParcelaPgtOs, kColBaixaPgtOs,
                    // The last enumerator is not a column: counting from 0 it equals 7, the number
                    // of columns given to the grid. A new column goes before it and needs a title
                    // at the same position in montaRecebimentos.
                    kColDetalhesPgtOs, kColunasPgtOs };
} // namespace

// Creates the receiving logic on first use and keeps it. The menu actions of BtnEnviaCaixaClick
// hold a reference to this object, so it must not be replaced while the menu is open.
TRecebimentoOs& TFrmOs::Recebimento()
{
    if (!m_receb) {
        m_receb = std::make_unique<TRecebimentoOs>(m_p, m_os);
        m_receb->pai = this;
        m_receb->Salva = [this] { return salvaComLinhas(); };
        m_receb->AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return abreAjudante(sClasse, props);
        };
    }
    return *m_receb;
}

void TFrmOs::BtnEnviaCaixaClick()
{
    // Moving the focus to the button makes a field still being edited lose it, so its leave
    // handling runs before Receber() looks at the order.
    BtnEnviaCaixa->setFocus();
    // Read before Receber(), during which the mouse may move, so that the menu still opens where
    // the click was made.
    const QPoint onde = QCursor::pos();
    TRecebimentoOs& r = Recebimento();
    // Emptied so that the test at the end reacts only to a field named during this click, not to
    // one left over from an earlier operation.
    m_os.sCampoFoco.clear();
    const TRecebimentoOs::TMenu menu = r.Receber();
    if (menu != TRecebimentoOs::TMenu::Nenhum) {
        // The menu lives on the stack and exec() blocks until it closes. The chosen action has run
        // by then, so the later mostra() already shows its result.
        QMenu popup(this);
        const bool manual = menu == TRecebimentoOs::TMenu::Manual;
        popup.setObjectName(manual ? QStringLiteral("MenuReceberManual") : QStringLiteral("MenuReceberAuto"));
        // Adds one entry and ties its action to the menu, so the connections disappear together
        // with it.
        const auto item = [&popup](const QString& texto, auto acao) {
            QAction* a = popup.addAction(texto);
            QObject::connect(a, &QAction::triggered, &popup, acao);
        };
        // The two menus share some captions but not the operations behind them: "Enviar para
        // carteira" and "Receber um sinal" call different methods in manual and automatic mode, so
        // the entries cannot be merged.
        if (manual) {
            item(QStringLiteral("Enviar ao caixa"), [&r] { r.EnviarAoCaixa(); });
            item(QStringLiteral("Faturar"), [&r] { r.Faturar(); });
            item(QStringLiteral("Enviar para carteira"), [&r] { r.EnviarParaCarteiraCaixa(); });
            item(QStringLiteral("Enviar para o caixa e abrir caixa"), [&r] { r.EnviarEAbrirCaixa(); });
            item(QStringLiteral("Receber um sinal"), [&r] { r.SinalManual(); });
        } else {
            item(QStringLiteral("Receber Agora"), [&r] { r.ReceberAgora(); });
            item(QStringLiteral("Enviar para carteira"), [&r] { r.EnviarParaCarteiraAuto(); });
            item(QStringLiteral("Receber um sinal"), [&r] { r.SinalAutomatico(); });
        }
        popup.exec(onde);
    }
    // Runs even when no menu was offered, since Receber() may have done its work by itself. The
    // focus is set after it, so that showing the order again does not take it away.
    mostra();
    if (!m_os.sCampoFoco.isEmpty())
        focaRecusa();
}

void TFrmOs::BtnVisualizarFaturaClick()
{
    Recebimento().VisualizarFatura();
    mostra();
}

// Creates the payments logic on first use. It gets two ways to open a window: AbreJanela returns
// what abreAjudante answers, while EscolheJanela passes on only the choice from the answer of
// escolheAjudante.
TPagamentosOs& TFrmOs::PagamentosOs()
{
    if (!m_pgts) {
        m_pgts = std::make_unique<TPagamentosOs>(m_p, m_os);
        m_pgts->pai = this;
        m_pgts->AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return abreAjudante(sClasse, props);
        };
        m_pgts->EscolheJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return escolheAjudante(sClasse, props).escolha;
        };
    }
    return *m_pgts;
}

// Wired like PagamentosOs(), with one callback for opening a window and one for getting a choice
// back, and likewise kept for the life of the order window.
TSeguradoraOs& TFrmOs::SeguradoraOs()
{
    if (!m_seg) {
        m_seg = std::make_unique<TSeguradoraOs>(m_p, m_os);
        m_seg->pai = this;
        m_seg->AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return abreAjudante(sClasse, props);
        };
        m_seg->EscolheJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return escolheAjudante(sClasse, props).escolha;
        };
    }
    return *m_seg;
}

// "Recebimentos": the invoice's payments with the note of the one selected, the order's receipts
// window, and the advance group.
QWidget* TFrmOs::montaRecebimentos()
{
    TabRecebimentos = new QWidget(PageControl);
    TabRecebimentos->setObjectName(QStringLiteral("TabRecebimentos"));
    auto* lay = new QVBoxLayout(TabRecebimentos);
    // Starts without rows; mostraPagamentos fills it. The titles set below have to follow the
    // order of TColunaPgtOs, because the cells are placed by those constants.
    GrdPgtFatura = new QTableWidget(0, kColunasPgtOs, TabRecebimentos);
    GrdPgtFatura->setObjectName(QStringLiteral("GrdPgtFatura"));
    GrdPgtFatura->setHorizontalHeaderLabels(
        {s("Tipo"), s("Data"), s("Valor"), s("Bom para"), s("Parcela"), s("Baixa"), s("Detalhes")});
    GrdPgtFatura->verticalHeader()->hide();
    GrdPgtFatura->horizontalHeader()->setStretchLastSection(true);
    GrdPgtFatura->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdPgtFatura->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only "Baixa" changes, through its click; nothing is typed in the grid.
    GrdPgtFatura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this policy the grid would not emit customContextMenuRequested, and the menu
    // connected further down would not appear.
    GrdPgtFatura->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(GrdPgtFatura, 1);
    PopPgtFatura = new QMenu(GrdPgtFatura);
    PopPgtFatura->setObjectName(QStringLiteral("PopPgtFatura"));
    QAction* avulso = PopPgtFatura->addAction(s("Pagamento Avulso"));
    avulso->setObjectName(QStringLiteral("PagamentoAvulso"));

    auto* linhaObs = new QHBoxLayout;
    auto* lblObs = new QLabel(s("Observação do recebimento selecionado"), TabRecebimentos);
    EdtObsPgt = new QLineEdit(TabRecebimentos);
    EdtObsPgt->setObjectName(QStringLiteral("EdtObsPgt"));
    // The note is only displayed here; changing it goes through the button beside it and
    // AlteraObservacao.
    EdtObsPgt->setReadOnly(true);
    lblObs->setBuddy(EdtObsPgt);
    ImgDifCard = new QPushButton(s("Alterar observação"), TabRecebimentos);
    ImgDifCard->setObjectName(QStringLiteral("ImgDifCard"));
    ImgDifCard->setToolTip(s("Alterar observação do recebimento selecionado"));
    BtnRecebimento = new QPushButton(s("&Recebimento"), TabRecebimentos);
    BtnRecebimento->setObjectName(QStringLiteral("BtnRecebimento"));
    linhaObs->addWidget(lblObs);
    linhaObs->addWidget(EdtObsPgt, 1);
    linhaObs->addWidget(ImgDifCard);
    linhaObs->addWidget(BtnRecebimento);
    lay->addLayout(linhaObs);

    auto* grp = new QGroupBox(TabRecebimentos);
    grp->setObjectName(QStringLiteral("GrpSinal"));
    auto* linha = new QHBoxLayout(grp);
    linha->addWidget(new QLabel(s("SINAL R$:"), grp));
    EdtSinal = new QLineEdit(grp);
    EdtSinal->setObjectName(QStringLiteral("EdtSinal"));
    EdtSinal->setReadOnly(true);
    EdtSinal->setAlignment(Qt::AlignRight);
    EdtSinal->setMaximumWidth(120);
    linha->addWidget(EdtSinal);
    BtnReceberSinal = new QPushButton(s("Receber um sinal"), grp);
    BtnReceberSinal->setObjectName(QStringLiteral("BtnReceberSinal"));
    BtnReceberSinal->setToolTip(s("Receber um sinal"));
    BtnEstornarSinal = new QPushButton(s("Estornar sinal"), grp);
    BtnEstornarSinal->setObjectName(QStringLiteral("BtnEstornarSinal"));
    BtnEstornarSinal->setToolTip(s("Estornar sinal"));
    linha->addWidget(BtnReceberSinal);
    linha->addWidget(BtnEstornarSinal);
    linha->addStretch();
    lay->addWidget(grp);
    connect(GrdPgtFatura, &QTableWidget::cellClicked, this, &TFrmOs::GrdPgtFaturaClick);
    // Only the new row matters. The note is read from the type cell, where mostraPagamentos stores
    // it under Qt::UserRole + 1; when no row is current there is no item and the field is emptied.
    connect(GrdPgtFatura, &QTableWidget::currentCellChanged, this, [this](int iLinha) {
        const QTableWidgetItem* item = GrdPgtFatura->item(iLinha, kColTipoPgtOs);
        EdtObsPgt->setText(item ? item->data(Qt::UserRole + 1).toString() : QString());
    });
    // The position arrives in viewport coordinates, so it is the viewport that maps it to the
    // screen; mapping from the grid itself would shift the menu by the height of the header.
    connect(GrdPgtFatura, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& onde) { PopPgtFatura->popup(GrdPgtFatura->viewport()->mapToGlobal(onde)); });
    connect(avulso, &QAction::triggered, this, &TFrmOs::PagamentoAvulsoClick);
    connect(ImgDifCard, &QPushButton::clicked, this, &TFrmOs::ImgDifCardClick);
    connect(BtnRecebimento, &QPushButton::clicked, this, &TFrmOs::BtnRecebimentoClick);
    connect(BtnReceberSinal, &QPushButton::clicked, this, &TFrmOs::BtnReceberSinalClick);
    connect(BtnEstornarSinal, &QPushButton::clicked, this, &TFrmOs::BtnEstornarSinalClick);
    return TabRecebimentos;
}

// "Extras": for now its inner tab "Seguradora", the insurer's name, the deductible with its
// "..." button, the removal of the insurer and the receipt from the insurer.
QWidget* TFrmOs::montaExtras()
{
    // The returned page is itself a tab widget, so further inner tabs can be added beside
    // "Seguradora" without touching the outer page control.
    PageExtras = new QTabWidget(PageControl);
    PageExtras->setObjectName(QStringLiteral("PageExtras"));
    TabSeguradora = new QWidget(PageExtras);
    TabSeguradora->setObjectName(QStringLiteral("TabSeguradora"));
    auto* lay = new QVBoxLayout(TabSeguradora);
    auto* linhaSeg = new QHBoxLayout;
    auto* lblSeg = new QLabel(s("Seguradora:"), TabSeguradora);
    EdtSeguradora = new QLineEdit(TabSeguradora);
    EdtSeguradora->setObjectName(QStringLiteral("EdtSeguradora"));
    EdtSeguradora->setReadOnly(true);
    lblSeg->setBuddy(EdtSeguradora);
    ImgRetirarSeguradora = new QPushButton(s("Retirar seguradora"), TabSeguradora);
    ImgRetirarSeguradora->setObjectName(QStringLiteral("ImgRetirarSeguradora"));
    ImgRetirarSeguradora->setToolTip(s("Retirar seguradora"));
    linhaSeg->addWidget(lblSeg);
    linhaSeg->addWidget(EdtSeguradora, 1);
    // -- insurer choice --
    ImgPesqCEP = new QPushButton(s("..."), TabSeguradora);
    ImgPesqCEP->setObjectName(QStringLiteral("ImgPesqCEP"));
    ImgPesqCEP->setToolTip(s("Selecionar seguradora"));
    linhaSeg->addWidget(ImgPesqCEP);
    connect(ImgPesqCEP, &QPushButton::clicked, this, &TFrmOs::ImgPesqCEPClick);
    // -- end insurer choice --
    linhaSeg->addWidget(ImgRetirarSeguradora);
    lay->addLayout(linhaSeg);
    auto* grp = new QGroupBox(s("FRANQUIA"), TabSeguradora);
    grp->setObjectName(QStringLiteral("GrpFranquia"));
    auto* linhaFran = new QHBoxLayout(grp);
    EdtFranquia = new QLineEdit(grp);
    EdtFranquia->setObjectName(QStringLiteral("EdtFranquia"));
    // The deductible cannot be typed here. It changes through the "..." button, which calls
    // DefineFranquia, and mostraSeguradora writes the result back.
    EdtFranquia->setReadOnly(true);
    EdtFranquia->setAlignment(Qt::AlignRight);
    EdtFranquia->setMaximumWidth(120);
    BtnFranquia = new QPushButton(s("..."), grp);
    BtnFranquia->setObjectName(QStringLiteral("BtnFranquia"));
    linhaFran->addWidget(EdtFranquia);
    linhaFran->addWidget(BtnFranquia);
    linhaFran->addStretch();
    lay->addWidget(grp);
    btnRecebSeguradora = new QPushButton(s("Receber da Seguradora"), TabSeguradora);
    btnRecebSeguradora->setObjectName(QStringLiteral("btnRecebSeguradora"));
    auto* linhaReceb = new QHBoxLayout;
    linhaReceb->addWidget(btnRecebSeguradora);
    linhaReceb->addStretch();
    lay->addLayout(linhaReceb);
    lay->addStretch();
    PageExtras->addTab(TabSeguradora, s("Seguradora"));
    connect(ImgRetirarSeguradora, &QPushButton::clicked, this, &TFrmOs::ImgRetirarSeguradoraClick);
    connect(BtnFranquia, &QPushButton::clicked, this, &TFrmOs::BtnFranquiaClick);
    connect(btnRecebSeguradora, &QPushButton::clicked, this, &TFrmOs::btnRecebSeguradoraClick);
    return PageExtras;
}

// Refreshes the advance, the payments and the insurer. Each part returns early if its widgets have
// not been created, so this can be called before the tabs are built.
void TFrmOs::mostraRecebimentos()
{
    mostraSinal();
    mostraPagamentos();
    mostraSeguradora();
}

void TFrmOs::mostraPagamentos()
{
    if (!GrdPgtFatura)
        return;
    TPagamentosOs& pg = PagamentosOs();
    try {
        pg.Abre();
    } catch (const TErroBanco& e) {
        // After a failed read the list is emptied, so that payments from an earlier read are not
        // shown as if they belonged to this order. The method then goes on and draws an empty
        // grid.
        pg.Pagamentos.clear();
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    const int atual = GrdPgtFatura->currentRow();
    // Resizing the grid and setting the current cell would fire the handler that fills the note.
    // It is silenced here, and for that reason the note is written explicitly after the loop.
    const QSignalBlocker bloqueio(GrdPgtFatura);
    GrdPgtFatura->setRowCount(int(pg.Pagamentos.size()));
    // Payment i goes to row i. GrdPgtFaturaClick and ImgDifCardClick rely on this when they use a
    // row number as an index, so the grid must not be sorted on its own.
    for (int i = 0; i < pg.Pagamentos.size(); ++i) {
        const TPagamentoFatura& p = pg.Pagamentos.at(i);
        const auto cel = [&](int coluna, const QString& texto, Qt::Alignment alinha = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* item = new QTableWidgetItem(texto);
            // The flags leave out both editing and ItemIsUserCheckable, so the view does not
            // toggle the box of "Baixa" by itself when it is clicked.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(alinha);
            GrdPgtFatura->setItem(i, coluna, item);
            return item;
        };
        QTableWidgetItem* tipo = cel(kColTipoPgtOs, TPagamentosOs::TipoPgt(p.sTipo));
        // The code and the note of the payment are kept on the type cell, under two separate
        // roles; the second is the one the note field reads.
        tipo->setData(Qt::UserRole, p.iCodPgt);
        tipo->setData(Qt::UserRole + 1, p.sObs);
        cel(kColDataPgtOs, TPagamentosOs::Data(p));
        cel(kColValorPgtOs, p.iValor.Texto(), Qt::AlignRight | Qt::AlignVCenter);
        cel(kColBomParaPgtOs, p.bomPara.isValid() ? p.bomPara.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        cel(kColParcelaPgtOs, p.sParcela.trimmed());
        // Shown as a box; its click goes through the settlement rule, never straight to the cell.
        cel(kColBaixaPgtOs, QString(), Qt::AlignCenter)->setData(Qt::CheckStateRole, p.bBaixa ? Qt::Checked : Qt::Unchecked);
        cel(kColDetalhesPgtOs, TPagamentosOs::Detalhes(p));
    }
    // Keeps the selection within the new list. With row 5 selected before and 3 payments now,
    // qBound(0, 5, 2) gives row 2; with none selected before, -1 becomes 0. An empty list is
    // handled apart, because its upper bound would be below the lower one.
    const int linha = pg.Pagamentos.isEmpty() ? -1 : qBound(0, atual, int(pg.Pagamentos.size()) - 1);
    if (linha >= 0)
        GrdPgtFatura->setCurrentCell(linha, kColTipoPgtOs);
    EdtObsPgt->setText(linha >= 0 ? pg.Pagamentos.at(linha).sObs : QString());
    // The buttons depend on there being an open order, not on a payment being selected.
    const bool tem = m_os.TemOS();
    ImgDifCard->setEnabled(tem);
    BtnRecebimento->setEnabled(tem);
}

void TFrmOs::mostraSeguradora()
{
    if (!EdtSeguradora)
        return;
    const bool tem = m_os.TemOS();
    // Without an order the texts are left blank and SeguradoraOs() is not even created. With one,
    // the deductible is always formatted, so a null shows as zero.
    EdtSeguradora->setText(tem ? SeguradoraOs().NomeSeguradora() : QString());
    EdtFranquia->setText(tem ? Texto::FormatFloat(QStringLiteral("#,##0.00"), m_os.Valor(QStringLiteral("CM_FRAN_QUIA")).toDouble())
                             : QString());
    for (QPushButton* b : {ImgPesqCEP, ImgRetirarSeguradora, BtnFranquia, btnRecebSeguradora})
        b->setEnabled(tem);
}

// Clicks outside the "Baixa" column, and rows with no payment behind them, are ignored.
void TFrmOs::GrdPgtFaturaClick(int iLinha, int iColuna)
{
    TPagamentosOs& pg = PagamentosOs();
    if (iColuna != kColBaixaPgtOs || iLinha < 0 || iLinha >= pg.Pagamentos.size())
        return;
    // Asks for the opposite of the state held in the list: a payment with bBaixa false is
    // requested as true. The cell is not touched here, so the box is left to the redisplay and
    // does not anticipate the outcome.
    pg.AlteraBaixa(iLinha, !pg.Pagamentos.at(iLinha).bBaixa);
    mostra();
}

void TFrmOs::ImgDifCardClick()
{
    // This is -1 when no payment is selected, and it is handed to AlteraObservacao as it is.
    const int linha = GrdPgtFatura->currentRow();
    PagamentosOs().AlteraObservacao(linha);
    mostra();
}

void TFrmOs::BtnRecebimentoClick()
{
    PagamentosOs().Recebimento();
    mostra();
}

// The context menu entry takes the same path as the "Recebimento" button, so a change to that
// handler affects both.
void TFrmOs::PagamentoAvulsoClick() { BtnRecebimentoClick(); }

void TFrmOs::ImgRetirarSeguradoraClick()
{
    // Cleared first for the same reason as in BtnEnviaCaixaClick: only a field named by this
    // operation should receive the focus at the end.
    m_os.sCampoFoco.clear();
    SeguradoraOs().RetirarSeguradora();
    // Set before mostra(), so that the flag is already up when the order is shown again. It is
    // raised whether or not the insurer was really removed.
    m_recarregarAbas = true;
    mostra();
    if (!m_os.sCampoFoco.isEmpty())
        focaRecusa();
}

// -- insurer choice --
void TFrmOs::ImgPesqCEPClick()
{
    // Choosing an insurer follows the same sequence as removing one: clear the field name, run the
    // rule, ask for the tabs to be reloaded, show the order and only then place the focus.
    m_os.sCampoFoco.clear();
    SeguradoraOs().EscolherSeguradora();
    m_recarregarAbas = true;
    mostra();
    if (!m_os.sCampoFoco.isEmpty())
        focaRecusa();
}
// -- end insurer choice --

void TFrmOs::BtnFranquiaClick()
{
    // Same sequence as for the insurer, except that the deductible does not ask for the tabs to be
    // reloaded.
    m_os.sCampoFoco.clear();
    SeguradoraOs().DefineFranquia();
    mostra();
    if (!m_os.sCampoFoco.isEmpty())
        focaRecusa();
}

// The result is not examined and no field receives the focus; the order is simply shown again.
void TFrmOs::btnRecebSeguradoraClick()
{
    SeguradoraOs().ReceberDaSeguradora();
    mostra();
}

void TFrmOs::mostraSinal()
{
    if (!EdtSinal)
        return;
    TCentavos c;
    try {
        // Without an order the amount stays at zero and the receiving logic is not called. A
        // database error also ends in zero, and unlike in mostraPagamentos no message is shown for
        // it.
        c = m_os.TemOS() ? Recebimento().TotalSinal() : TCentavos();
    } catch (const TErroBanco&) {
        c = TCentavos();
    }
    // The locale is fixed to Brazilian Portuguese, so the text does not depend on the settings of
    // the machine: 1234.5 appears as 1.234,50.
    EdtSinal->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.Reais(), 'f', 2));
}

void TFrmOs::BtnReceberSinalClick()
{
    // ReceberSinal may name a field that needs attention, so the name is cleared before and tested
    // after. The reversal of the advance below does not use this mechanism.
    m_os.sCampoFoco.clear();
    Recebimento().ReceberSinal();
    mostra();
    if (!m_os.sCampoFoco.isEmpty())
        focaRecusa();
}

void TFrmOs::BtnEstornarSinalClick()
{
    Recebimento().EstornarSinal();
    mostra();
}
