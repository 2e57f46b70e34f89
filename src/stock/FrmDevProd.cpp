/*
 * Keeps the returns of products to suppliers: a filtered list of returns above, the products of
 * the selected one below, and a small dialog that asks the value of a returned product. m_devs and
 * m_itens mirror the two grids row by row, and changes are written through m_dev, after which the
 * lists are read again. A new return lives only in row 0 of m_devs, marked by m_nova, until
 * SalvaDevolucao stores it; m_devAlterada marks an edit not yet stored. m_preenchendo is on while
 * code fills a grid, so that its signals aren't taken for the user's. A return whose NF-e was sent
 * or authorized (bPresa) is shown but can't be edited.
 */
#include "stock/FrmDevProd.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "finance/AjudaFinanceiro.h"
#include "stock/BuscaProdEntrada.h"
#include "stock/PrepNFeEstoque.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "ui/Controles.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

REGISTRA_JANELA(TFrmDevProd);

namespace {
// The order must match the header labels set in the constructor; the same goes for the item
// columns below.
enum ColunaDevProd { kColNum, kColData, kColFornecedor, kColStatus };
enum ColunaItemDevProd { kColQtd, kColCodigo, kColDescricao, kColFabricante, kColUnitario, kColTotal };

// Makes a cell, taking the edit flag away when it is not editable. QTableWidgetItem is editable by
// default, so read-only has to be asked for.
QTableWidgetItem* celulaDevProd(const QString& texto, bool editavel)
{
    auto* i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// Up to two decimals, and none for a whole quantity: 3 shows as "3", not "3.00".
QString qtdDevProd(double d) { return Texto::FormatFloat(QStringLiteral("0.##"), d); }
} // namespace

// ---- TFrmValDev --------------------------------------------------------------------------------

TFrmValDev::TFrmValDev(TDMPrincipal& principal, double dProposto, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmValDev"));
    setWindowTitle(s("VALOR DE DEVOLUÇÃO"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    EdtValor = cria<QLineEdit>(this, "EdtValor");
    EdtValor->setText(Texto::FormatFloat(QStringLiteral("#0.00"), dProposto));
    auto* lo = new QVBoxLayout(this);
    lo->addWidget(new QLabel(s("VALOR DE DEVOLUÇÃO"), this));
    lo->addWidget(EdtValor);
    auto* dicas = new QHBoxLayout;
    dicas->addWidget(new QLabel(s("<Enter>"), this));
    dicas->addStretch(1);
    dicas->addWidget(new QLabel(s("<ESC> Cancela"), this));
    lo->addLayout(dicas);
    EdtValor->installEventFilter(this);
}

void TFrmValDev::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdtValor->setFocus();
    // The proposed value comes selected, so typing replaces it and Enter alone accepts it.
    EdtValor->selectAll();
}

void TFrmValDev::Confirma()
{
    const QString t = EdtValor->text().trimmed();
    if (t.isEmpty()) {
        m_p.Mensagens().Aviso(s("O valor de devolução deve ser preenchido."), kAviso);
        return;
    }
    double d = 0;
    // Zero is accepted; negative values, text that is no number and non-finite results are
    // refused, and the dialog stays open.
    if (!Texto::LeNumero(t, d) || !std::isfinite(d) || d < 0) {
        m_p.Mensagens().Aviso(s("O valor de devolução deve ser preenchido de forma correta."), kAviso);
        return;
    }
    // Extra decimals are dropped by TruncaValor before the caller sees the value. dValorCmp is
    // only set here, so it means something only after an accepted dialog.
    dValorCmp = Texto::TruncaValor(d);
    accept();
}

void TFrmValDev::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Period) // the decimal comma is the only separator
        return;
    // Enter is taken before QDialog sees it, since QDialog would look for a default button and
    // this dialog has none.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Confirma();
        return;
    }
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- TFrmDevProd -------------------------------------------------------------------------------

TFrmDevProd::TFrmDevProd(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_dev(principal)
{
    setObjectName(QStringLiteral("FrmDevProd"));
    setWindowTitle(s("DEVOLUÇÃO DE PRODUTOS PARA O FORNECEDOR"));
    m_p.LigaPrevineFormHide(this);
    resize(1000, 700);

    BtnAdicionar = cria<QToolButton>(this, "BtnAdicionar");
    BtnAdicionar->setText(s("Adicionar Devolução"));
    BtnAdicionar->setPopupMode(QToolButton::InstantPopup);
    auto* menuAdd = new QMenu(BtnAdicionar);
    ActManual = menuAdd->addAction(s("Manual"));
    ActComBase = menuAdd->addAction(s("Com base em uma entrada"));
    BtnAdicionar->setMenu(menuAdd);
    BtnDocDev = CriaBotao(this, "BtnDocDev", s("Doc. Devolução (NFE - DANFE)  "));
    BtnNaoCadastrado = CriaBotao(this, "BtnNaoCadastrado", s("Incluir item não cadastrado"));
    const auto passo = [](const char* texto, int topico) { return AjudaFinanceiro::PassoAPasso(s(texto), topico); };
    QPushButton* instrucoes = AjudaFinanceiro::CriaBotao(
        principal, this,
        {{s("Manual passo-a-passo"),
          {passo("Devolução de produtos não cadastrados", 132),
           passo("Emitir NF-e de devolução de entrada de produtos via XML", 306),
           passo("Fazer uma NF-e de devolução ao fornecedor", 35), passo("Fazer uma NF-e de garantia", 327)}},
         {QString(), {AjudaFinanceiro::GuiaDeReferencia()}}});

    auto* gPesq = new QGroupBox(s("PESQUISAR"), this);
    EdtNumDev = cria<QLineEdit>(gPesq, "EdtNumDev");
    LimitaPelaColuna(EdtNumDev, m_p.DBAUTO(), QStringLiteral("TAB_CAD_DEV"), QStringLiteral("CM_NUM_DEV"), 10);
    RbComeca = cria<QRadioButton>(gPesq, "RbComeca");
    RbComeca->setText(s("Começa com"));
    RbComeca->setChecked(true);
    RbTem = cria<QRadioButton>(gPesq, "RbTem");
    RbTem->setText(s("Tem"));
    CbStatus = cria<QComboBox>(gPesq, "CbStatus");
    BtnStatus = CriaBotao(gPesq, "BtnStatus", s("..."));
    auto* lp = new QGridLayout(gPesq);
    lp->addWidget(new QLabel(s("Nº da Devolução:"), gPesq), 0, 0);
    lp->addWidget(EdtNumDev, 0, 1);
    lp->addWidget(RbComeca, 0, 2);
    lp->addWidget(RbTem, 0, 3);
    lp->addWidget(new QLabel(s("Status:"), gPesq), 1, 0);
    lp->addWidget(CbStatus, 1, 1, 1, 2);
    lp->addWidget(BtnStatus, 1, 3);

    auto* gPer = new QGroupBox(s("PERÍODO"), this);
    DtInicio = cria<QDateEdit>(gPer, "DtInicio");
    DtTermino = cria<QDateEdit>(gPer, "DtTermino");
    for (QDateEdit* d : {DtInicio, DtTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    ChkSemFiltro = cria<QCheckBox>(gPer, "ChkSemFiltro");
    ChkSemFiltro->setText(s("Sem filtro"));
    // The window opens with the period filter off, so the dates set at the end of the constructor
    // are only a proposal until the user unchecks this.
    ChkSemFiltro->setChecked(true);
    auto* lper = new QGridLayout(gPer);
    lper->addWidget(new QLabel(s("Início"), gPer), 0, 0);
    lper->addWidget(DtInicio, 0, 1);
    lper->addWidget(new QLabel(s("Término"), gPer), 1, 0);
    lper->addWidget(DtTermino, 1, 1);
    lper->addWidget(ChkSemFiltro, 2, 0, 1, 2);

    GradeDev = cria<QTableWidget>(this, "GradeDev");
    GradeDev->setColumnCount(4);
    GradeDev->setHorizontalHeaderLabels({s("Nr. Devolução"), s("Data da devolução"), s("Fornecedor"), s("STATUS")});
    GradeDev->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeDev->setSelectionMode(QAbstractItemView::SingleSelection);
    GradeDev->verticalHeader()->hide();
    GradeDev->horizontalHeader()->setStretchLastSection(true);
    // With this policy Qt builds the right-click menu from the actions added to the grid; the item
    // grid does the same.
    GradeDev->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActApagarDev = new QAction(s("Apagar Devolução selecionada"), GradeDev);
    GradeDev->addAction(ActApagarDev);
    GradeDev->setColumnWidth(kColNum, 110);
    GradeDev->setColumnWidth(kColData, 130);
    GradeDev->setColumnWidth(kColFornecedor, 400);

    LblQtde = cria<QLabel>(this, "LblQtde");
    LblNumDev = cria<QLabel>(this, "LblNumDev");
    EdtPesquisa = cria<QLineEdit>(this, "EdtPesquisa");
    EdtPesquisa->setPlaceholderText(s("QTDE * TEXTO PARA PESQUISA"));
    EdtPesquisa->setToolTip(s("Pesquisa também com leitor de código de barras"));

    GradeItens = cria<QTableWidget>(this, "GradeItens");
    GradeItens->setColumnCount(6);
    GradeItens->setHorizontalHeaderLabels(
        {s("Qtde."), s("Código"), s("Descrição"), s("Fabricante"), s("Val. Unit"), s("Valor Total")});
    GradeItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeItens->setSelectionMode(QAbstractItemView::SingleSelection);
    GradeItens->verticalHeader()->hide();
    GradeItens->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActExcluirItem = new QAction(s("Excluir produto selecionado"), GradeItens);
    GradeItens->addAction(ActExcluirItem);
    GradeItens->setColumnWidth(kColDescricao, 380);
    EdtTotal = CriaSomenteLeitura(this, "EdtTotal", true);

    auto* lo = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(BtnAdicionar);
    topo->addWidget(BtnDocDev);
    topo->addStretch(1);
    topo->addWidget(instrucoes);
    lo->addLayout(topo);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(gPesq, 2);
    filtros->addWidget(gPer, 1);
    lo->addLayout(filtros);
    lo->addWidget(GradeDev, 2);
    auto* info = new QHBoxLayout;
    info->addWidget(new QLabel(s("Botão direito do mouse na grade para ver opções"), this));
    info->addStretch(1);
    info->addWidget(LblQtde);
    lo->addLayout(info);
    lo->addWidget(LblNumDev);
    auto* pesq = new QHBoxLayout;
    pesq->addWidget(new QLabel(s("Pesquisar:"), this));
    pesq->addWidget(EdtPesquisa, 1);
    pesq->addWidget(new QLabel(s("<Enter>"), this));
    pesq->addWidget(BtnNaoCadastrado);
    lo->addLayout(pesq);
    lo->addWidget(GradeItens, 3);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(s("- É possível alterar a quantidade e os valores na grade."), this));
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(s("VALOR TOTAL DOS PRODUTOS:"), this));
    rodape->addWidget(EdtTotal);
    lo->addLayout(rodape);

    // The three questions to the user are held as replaceable functions. Callers test that one is
    // set before calling it and treat an empty one as a cancelled question.
    EscolheFornecedor = [this] { return TFornecedores::Escolhe(m_p, this); };
    PedeValor = [this](double dProposto) {
        TFrmValDev v(m_p, dProposto, this);
        // Cancelling leaves dValorCmp as it was; only an accepted value is copied from the dialog
        // to this window.
        if (v.exec() != QDialog::Accepted)
            return false;
        dValorCmp = v.dValorCmp;
        return true;
    };
    PedeDescricao = [this](QString& sDescricao) {
        bool ok = false;
        sDescricao = QInputDialog::getText(this, s("Incluir produto"), s("Informe a descrição do produto"),
                                           QLineEdit::Normal, QString(), &ok);
        return ok;
    };

    connect(ActManual, &QAction::triggered, this, &TFrmDevProd::NovaDevolucao);
    connect(ActComBase, &QAction::triggered, this, &TFrmDevProd::ComBaseEmEntrada);
    connect(BtnDocDev, &QPushButton::clicked, this, &TFrmDevProd::DocDevolucao);
    connect(BtnNaoCadastrado, &QPushButton::clicked, this, &TFrmDevProd::IncluiNaoCadastrado);
    connect(BtnStatus, &QPushButton::clicked, this, &TFrmDevProd::AbreStatus);
    connect(ActApagarDev, &QAction::triggered, this, &TFrmDevProd::ApagaDevolucao);
    connect(ActExcluirItem, &QAction::triggered, this, &TFrmDevProd::ExcluiItem);
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, &TFrmDevProd::Pesquisa);
    // textEdited is emitted for typing but not for setText, so the change to upper case doesn't
    // call this again.
    connect(EdtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            EdtPesquisa->setText(t.toUpper());
    });
    connect(EdtNumDev, &QLineEdit::textChanged, this, &TFrmDevProd::FiltraNf);
    connect(RbComeca, &QRadioButton::clicked, this, &TFrmDevProd::FiltraNf);
    connect(RbTem, &QRadioButton::clicked, this, &TFrmDevProd::FiltraNf);
    // activated comes only from the user's choice, so refilling the combo in code doesn't list
    // again.
    connect(CbStatus, &QComboBox::activated, this, &TFrmDevProd::FiltraNf);
    connect(ChkSemFiltro, &QCheckBox::clicked, this, &TFrmDevProd::FiltraNf);
    // editingFinished waits until the date is complete, instead of listing at each digit typed.
    connect(DtInicio, &QDateEdit::editingFinished, this, &TFrmDevProd::FiltraNf);
    connect(DtTermino, &QDateEdit::editingFinished, this, &TFrmDevProd::FiltraNf);
    connect(GradeDev, &QTableWidget::cellChanged, this, &TFrmDevProd::devEditada);
    connect(GradeDev, &QTableWidget::cellDoubleClicked, this, [this] { SelecionaFornecedor(); });
    connect(GradeDev, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        // Moving between columns of one row changes nothing below, and moves made by code are
        // followed by their own call to mostraItens.
        if (m_preenchendo || linha == anterior)
            return;
        // A pending row is stored before the items of another are shown. A new one is still found
        // although the current row has already moved, because SalvaDevolucao goes to row 0 for it.
        if (m_nova || m_devAlterada) {
            if (!SalvaDevolucao())
                return;
        }
        mostraItens();
    });
    connect(GradeItens, &QTableWidget::cellChanged, this, &TFrmDevProd::itemEditado);
    connect(GradeItens, &QTableWidget::currentCellChanged, this,
            [this](int linha, int, int, int) { ActExcluirItem->setEnabled(!DevAtualPresa() && linha >= 0 && linha < m_itens.size()); });
    // Leaving the return grid (not for its own cell editors) with a change pending asks.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        const auto naGrade = [this](QWidget* w) { return w && (w == GradeDev || GradeDev->isAncestorOf(w)); };
        if (!naGrade(antes) || naGrade(agora) || !isVisible() || !(m_nova || m_devAlterada))
            return;
        // Refusing calls FiltraNf, which drops the unsaved row, reads the stored data over the
        // edits and clears both flags, so the question isn't asked again for the same change.
        if (m_p.Mensagens().Pergunta(s("Os dados da DEVOLUÇÃO foram alterados. Deseja salva-los?"), kPergunta))
            SalvaDevolucao();
        else
            FiltraNf();
    });
    GradeDev->installEventFilter(this);
    GradeItens->installEventFilter(this);
    EdtPesquisa->installEventFilter(this);

    // The dates follow the server's clock, not the station's: on 17 March the period proposed is 1
    // to 17 March.
    const QDate hoje = m_p.DataServidor();
    DtTermino->setDate(hoje);
    DtInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    preencheStatusFiltro();
    FiltraNf();
}

Devolucoes::TFiltro TFrmDevProd::filtro() const
{
    Devolucoes::TFiltro f;
    f.bSemFiltro = ChkSemFiltro->isChecked();
    f.inicio = DtInicio->date();
    f.termino = DtTermino->date();
    f.sNumero = EdtNumDev->text();
    f.bComeca = RbComeca->isChecked();
    f.sStatus = CbStatus->currentIndex() > 0 ? CbStatus->currentText() : QString();
    return f;
}

void TFrmDevProd::preencheStatusFiltro()
{
    const QString atual = CbStatus->currentText();
    CbStatus->blockSignals(true);
    CbStatus->clear();
    CbStatus->addItem(QStringLiteral("TODOS"));
    CbStatus->addItems(m_dev.Status());
    const int i = CbStatus->findText(atual);
    CbStatus->setCurrentIndex(i < 0 ? 0 : i);
    CbStatus->blockSignals(false);
}

// Code of the selected return, or -1 when no row is selected or the row is the new one, which has
// no code yet. Methods that need a stored return test this value first.
int TFrmDevProd::DevAtual() const
{
    const int l = GradeDev->currentRow();
    if (l < 0 || l >= m_devs.size() || (m_nova && l == 0))
        return -1;
    return m_devs[l].iCodDev;
}

bool TFrmDevProd::DevAtualPresa() const
{
    const int l = GradeDev->currentRow();
    // DevAtual must be tested first: a positive code proves that l is a valid index of m_devs. A
    // new return is therefore never bound.
    return DevAtual() > 0 && m_devs[l].bPresa;
}

// Reads the list again with the current filters and discards whatever was not saved. It replaces
// m_devs, so a reference to one of its elements must not be used after this call.
void TFrmDevProd::FiltraNf()
{
    // Taken before m_nova is cleared, because DevAtual relies on that flag to tell the new row
    // from a stored one.
    const int atual = DevAtual();
    m_nova = false;
    m_devAlterada = false;
    try {
        m_devs = m_dev.Filtra(filtro());
        LblQtde->setText(s("Qtde. de Devoluções: ") + QString::number(m_dev.Conta(filtro())));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        // After a database error the list is emptied, so the grid doesn't show returns that fail
        // to match the filters.
        m_devs.clear();
    }
    mostraDevolucoes(atual);
}

// Draws m_devs and selects the return with the given code, or the first row when it is not in the
// list or the code is -1. The items are always drawn at the end, since the selection made here is
// silent.
void TFrmDevProd::mostraDevolucoes(int iCodPosiciona)
{
    m_preenchendo = true;
    const QStringList status = m_dev.Status();
    GradeDev->setRowCount(static_cast<int>(m_devs.size()));
    int posicao = m_devs.isEmpty() ? -1 : 0;
    for (int l = 0; l < m_devs.size(); ++l) {
        const Devolucoes::TCabecalho& c = m_devs[l];
        GradeDev->setItem(l, kColNum, celulaDevProd(c.sNumDev, !c.bPresa));
        GradeDev->setItem(l, kColData,
                          celulaDevProd(c.data.isValid() ? c.data.toString(QStringLiteral("dd/MM/yyyy")) : QString(), !c.bPresa));
        GradeDev->setItem(l, kColFornecedor, celulaDevProd(c.sFornecedor, false));
        auto* cb = new QComboBox(GradeDev);
        cb->addItem(QString());
        cb->addItems(status);
        // A status that is not in the list gives -1 from findText, which becomes 0, the blank
        // entry.
        cb->setCurrentIndex(std::max(0, static_cast<int>(cb->findText(c.sStatus))));
        // The row is looked up from the combo when the user chooses, so the handler doesn't depend
        // on the row number the combo was created with.
        connect(cb, &QComboBox::activated, this, [this, cb] {
            for (int i = 0; i < GradeDev->rowCount(); ++i)
                if (GradeDev->cellWidget(i, kColStatus) == cb)
                    EscolheStatus(i, cb->currentText());
        });
        GradeDev->setCellWidget(l, kColStatus, cb);
        if (c.iCodDev == iCodPosiciona && iCodPosiciona > 0)
            posicao = l;
    }
    // Still under m_preenchendo: otherwise the selection would run the currentCellChanged handler,
    // which with m_nova on would try to save the row just added.
    if (posicao >= 0)
        GradeDev->setCurrentCell(posicao, kColNum);
    m_preenchendo = false;
    mostraItens();
}

// Reads the lines of the selected return from the database and draws them, then sets what can be
// used below according to the return being bound or not. Methods that change a line call it to
// show what was really stored.
void TFrmDevProd::mostraItens()
{
    const int cod = DevAtual();
    const int l = GradeDev->currentRow();
    const bool bPresa = DevAtualPresa();
    LblNumDev->setText(s("Produtos da Devolução Nr: ") + (l >= 0 && l < m_devs.size() ? m_devs[l].sNumDev : QString())
                       + (bPresa ? s("  (NF-e enviada ou autorizada: a devolução não pode ser alterada)") : QString()));
    // No stored return selected, as with the new row, means an empty item list.
    m_itens = cod > 0 ? m_dev.Linhas(cod) : QList<Devolucoes::TLinha>();
    m_preenchendo = true;
    GradeItens->setRowCount(static_cast<int>(m_itens.size()));
    for (int i = 0; i < m_itens.size(); ++i) {
        const Devolucoes::TLinha& it = m_itens[i];
        GradeItens->setItem(i, kColQtd, celulaDevProd(qtdDevProd(it.dQtd), !bPresa));
        GradeItens->setItem(i, kColCodigo, celulaDevProd(it.sCodProd, !bPresa));
        GradeItens->setItem(i, kColDescricao, celulaDevProd(it.sDesProd, !bPresa));
        // The manufacturer and the line total are never edited here; the other cells are open
        // unless the return is bound.
        GradeItens->setItem(i, kColFabricante, celulaDevProd(it.sFabricante, false));
        GradeItens->setItem(i, kColUnitario,
                            celulaDevProd(Texto::FormatFloat(QStringLiteral("##0.00"), it.valorUni.Reais()), !bPresa));
        GradeItens->setItem(i, kColTotal, celulaDevProd(it.valorTot.Texto(), false));
    }
    m_preenchendo = false;
    // What the return went out as, under its NF-e, is only shown.
    EdtPesquisa->setEnabled(!bPresa);
    BtnNaoCadastrado->setEnabled(!bPresa);
    ActExcluirItem->setEnabled(!bPresa && !m_itens.isEmpty() && GradeItens->currentRow() >= 0);
    atualizaTotal();
}

void TFrmDevProd::atualizaTotal()
{
    const int cod = DevAtual();
    // The total is asked of m_dev for the stored return instead of being added up from the grid's
    // text.
    EdtTotal->setText(cod > 0 ? Texto::FormatFloat(QStringLiteral("#0.00"), m_dev.Total(cod).Reais()) : QStringLiteral("0,00"));
}

void TFrmDevProd::NovaDevolucao()
{
    // One unsaved return at a time, because m_nova can only speak for row 0.
    if (m_nova)
        return;
    Devolucoes::TCabecalho c;
    c.data = m_p.DataHoraServidor().date();
    m_devs.prepend(c);
    // Set before the drawing, so DevAtual gives -1 for row 0 and the item grid comes out empty.
    m_nova = true;
    mostraDevolucoes(-1);
    m_nova = true;
    GradeDev->setCurrentCell(0, kColNum);
    // Focus in the grid is what turns bNaGradeNF on, so that F2 picks the supplier of the new row.
    GradeDev->setFocus();
}

// Takes an edited number or date into m_devs. With number "15" and a valid date but no supplier
// the row just stays pending; the supplier arrives through SelecionaFornecedor, which then saves.
void TFrmDevProd::devEditada(int linha, int coluna)
{
    if (m_preenchendo || linha < 0 || linha >= m_devs.size())
        return;
    Devolucoes::TCabecalho& c = m_devs[linha];
    const QString t = GradeDev->item(linha, coluna)->text();
    if (coluna == kColNum)
        c.sNumDev = t.trimmed();
    else if (coluna == kColData)
        c.data = Texto::StrToDate(t);
    m_devAlterada = true;
    // A row saves itself once number, date and supplier are filled.
    if (!c.sNumDev.isEmpty() && c.data.isValid() && c.iCodFor > 0)
        SalvaDevolucao();
}

// Stores the pending return and lists again. True means stored or nothing to store, so callers may
// go on; false means the row is still pending or was refused.
bool TFrmDevProd::SalvaDevolucao()
{
    // The new return is in row 0 even if the selection has left it: with the user now on row 3, l
    // is still 0.
    const int l = (m_nova && GradeDev->currentRow() != 0) ? 0 : GradeDev->currentRow();
    if (l < 0 || l >= m_devs.size())
        return true;
    Devolucoes::TCabecalho& c = m_devs[l];
    const QString erro = TDevolucoes::Confere(c.sNumDev, c.iCodFor, c.data);
    // Only a missing supplier is settled here, by offering the picker; the other cases go on to
    // m_dev.Salva, whose result below 1 is a failure.
    if (erro == TDevolucoes::kSemFornecedor) {
        m_p.Mensagens().Aviso(erro, kAviso);
        if (const std::optional<TFornecedorEscolhido> f = EscolheFornecedor ? EscolheFornecedor() : std::nullopt) {
            c.iCodFor = f->iCodFor;
            c.sFornecedor = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"),
                                          {c.iCodFor})
                                .toString();
            // Writing the cell emits cellChanged, which devEditada would take for an edit and
            // answer with a nested save.
            m_preenchendo = true;
            GradeDev->item(l, kColFornecedor)->setText(c.sFornecedor);
            m_preenchendo = false;
        }
        // False even when a supplier has just been chosen: the row keeps it and stays pending
        // until the next call saves it.
        return false;
    }
    const int cod = m_dev.Salva(c);
    if (cod < 1) {
        // A bound return shows again what it holds.
        if (c.iCodDev > 0 && m_dev.Presa(c.iCodDev))
            FiltraNf();
        return false;
    }
    m_nova = false;
    m_devAlterada = false;
    FiltraNf();
    // A new return had no code to go back to, so the selection is made by the code Salva gave. If
    // the filters leave the return out, nothing matches and the row chosen by FiltraNf stays.
    for (int i = 0; i < m_devs.size(); ++i)
        if (m_devs[i].iCodDev == cod) {
            m_preenchendo = true;
            GradeDev->setCurrentCell(i, kColNum);
            m_preenchendo = false;
            mostraItens();
        }
    return true;
}

// Sets the supplier of the current return, stored or new, unless it is bound. It saves at once
// when number and date are already there; otherwise the row stays pending.
void TFrmDevProd::SelecionaFornecedor()
{
    const int l = GradeDev->currentRow();
    if (l < 0 || l >= m_devs.size()) {
        m_p.Mensagens().Aviso(s("Para selecionar um fornecedor é necessário que exista uma devolução na grade."), kAviso);
        return;
    }
    if (DevAtualPresa()) {
        m_p.Mensagens().Aviso(TDevolucoes::kPresa, kAviso);
        return;
    }
    const std::optional<TFornecedorEscolhido> f = EscolheFornecedor ? EscolheFornecedor() : std::nullopt;
    if (!f)
        return;
    Devolucoes::TCabecalho& c = m_devs[l];
    c.iCodFor = f->iCodFor;
    c.sFornecedor =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {c.iCodFor}).toString();
    m_preenchendo = true;
    GradeDev->item(l, kColFornecedor)->setText(c.sFornecedor);
    m_preenchendo = false;
    m_devAlterada = true;
    if (!c.sNumDev.trimmed().isEmpty() && c.data.isValid())
        SalvaDevolucao();
}

void TFrmDevProd::EscolheStatus(int linha, const QString& sStatus)
{
    if (linha < 0 || linha >= m_devs.size())
        return;
    Devolucoes::TCabecalho& c = m_devs[linha];
    // The blank entry means no status and is kept as -1.
    c.iCodStatus = sStatus.isEmpty() ? -1 : m_dev.CodigoStatus(sStatus);
    c.sStatus = sStatus;
    m_devAlterada = true;
    m_preenchendo = true;
    // SalvaDevolucao works on the current row, and using a combo need not have selected its row.
    // The flag keeps this move from starting a save of its own.
    GradeDev->setCurrentCell(linha, kColStatus);
    m_preenchendo = false;
    SalvaDevolucao();
}

// Adds a product to the selected return from a typed or scanned text, optionally led by a
// quantity. No match warns, several open the picker, and a single one goes on to ask whatever is
// still needed: the quantity if there was no "*", then the value.
void TFrmDevProd::Pesquisa()
{
    IMensagens& msg = m_p.Mensagens();
    const int cod = DevAtual();
    if (cod < 1) {
        msg.Aviso(s("Você deve cadastrar ao menos uma devolução antes de lançar um item."), kAviso);
        GradeDev->setFocus();
        return;
    }
    if (DevAtualPresa()) {
        msg.Aviso(TDevolucoes::kPresa, kAviso);
        return;
    }
    const QString sTexto = EdtPesquisa->text().trimmed();
    if (sTexto.isEmpty())
        return;
    // The first "*" splits the text: "3*PARAFUSO" gives quantity "3" and term "PARAFUSO", and
    // "2*A*B" gives "2" and "A*B". With nothing before it, as in "*PARAFUSO", the user is warned.
    const qsizetype asterisco = sTexto.indexOf(QLatin1Char('*'));
    QString sQtd;
    QString sTermo = sTexto;
    if (asterisco >= 0) {
        sQtd = sTexto.left(asterisco).trimmed();
        sTermo = sTexto.mid(asterisco + 1).trimmed();
        if (sQtd.isEmpty()) {
            msg.Aviso(s("Ao usar o \"*\" você deve digitar antes, uma quantidade."), kAviso);
            EdtPesquisa->selectAll();
            return;
        }
    }
    int iQtd = 0;
    int iCodEst = 0;
    double dCmp = 0;
    try {
        const TBuscaProdEntrada achado = BuscaProdEntrada(m_p.DBAUTO(), sTermo);
        iQtd = achado.iAchados;
        iCodEst = achado.iCodEst;
        dCmp = achado.dValCmp;
    } catch (const TErroBanco& erro) {
        msg.Erro(erro.Mensagem());
        return;
    }
    if (iQtd == 0) {
        msg.Aviso(s("Nenhum item encontrado."), kAviso);
        EdtPesquisa->selectAll();
        return;
    }
    // Several products match, so the user chooses in the picker, and quantity and value come from
    // there for each product chosen.
    if (iQtd > 1) {
        AddItemLista(Janelas::AbreEscolha(QStringLiteral("TFrmPesqProdGeral"), m_p, this,
                                          {{"sVec", QString()}, {"sPesq", sTermo}, {"bEntraNF", true}, {"bFiltraValor", false}})
                         .Escolhidos<TProdutoEscolhido>());
        EdtPesquisa->selectAll();
        return;
    }
    if (asterisco < 0) {
        // InformaQtd writes its answer here through the pointer, so the quantity of the previous
        // product is cleared first.
        sQtdInseri.clear();
        TDMPrincipal::TAlvoQtd alvo;
        alvo.bDev = true;
        alvo.sQtdJanela = &sQtdInseri;
        if (!m_p.InformaQtd(alvo))
            return;
        sQtd = sQtdInseri;
    }
    dValorCmp = 0;
    // The value found with the product is what gets proposed; cancelling the question adds
    // nothing.
    if (!PedeValor || !PedeValor(dCmp))
        return;
    // On failure the return may have been bound meanwhile, in which case atualizaSePresa has
    // already listed again; otherwise the focus goes back to the search for another try.
    if (m_dev.IncluiItem(cod, sQtd, iCodEst, TCentavos::DeReais(dValorCmp)))
        mostraItens();
    else if (!atualizaSePresa())
        EdtPesquisa->setFocus();
    EdtPesquisa->selectAll();
}

// Adds the products chosen in the picker one by one. The result of each inclusion isn't tested, so
// a refused product doesn't stop the next ones, and the single reading at the end shows what was
// stored.
void TFrmDevProd::AddItemLista(const QList<TProdutoEscolhido>& escolhidos)
{
    const int cod = DevAtual();
    if (cod < 1)
        return;
    for (const TProdutoEscolhido& e : escolhidos) {
        dValorCmp = e.valorCmp.Reais();
        m_dev.IncluiItem(cod, e.sQtd.trimmed(), e.iCodEst, e.valorCmp);
    }
    mostraItens();
}

void TFrmDevProd::IncluiNaoCadastrado()
{
    const int cod = DevAtual();
    if (cod < 1) {
        m_p.Mensagens().Aviso(s("Você deve selecionar uma devolução antes de incluir um produto."), kAviso);
        return;
    }
    if (DevAtualPresa()) {
        m_p.Mensagens().Aviso(TDevolucoes::kPresa, kAviso);
        return;
    }
    QString sDes;
    // A cancelled question and a description of only spaces both end here with nothing added.
    if (!PedeDescricao || !PedeDescricao(sDes) || sDes.trimmed().isEmpty())
        return;
    if (m_dev.IncluiNaoCadastrado(cod, sDes) > 0)
        mostraItens();
    else
        atualizaSePresa();
}

// Validates the edited cell and stores its line. On an invalid value mostraItens reads the lines
// again, which puts the stored value back in the cell.
void TFrmDevProd::itemEditado(int linha, int coluna)
{
    if (m_preenchendo || linha < 0 || linha >= m_itens.size())
        return;
    // A copy: m_itens keeps the stored values until the lines are read again, so a failed save
    // leaves no trace in it.
    Devolucoes::TLinha l = m_itens[linha];
    const QString t = GradeItens->item(linha, coluna)->text().trimmed();
    double d = 0;
    switch (coluna) {
    case kColQtd:
        if (!Texto::LeNumero(t, d)) {
            m_p.Mensagens().Aviso(s("Quantidade inválida!"), kAviso);
            mostraItens();
            return;
        }
        l.dQtd = d;
        break;
    case kColUnitario:
        if (!Texto::LeNumero(t, d) || d < 0) {
            m_p.Mensagens().Aviso(s("O valor de devolução deve ser preenchido de forma correta."), kAviso);
            mostraItens();
            return;
        }
        l.valorUni = TCentavos::DeReais(d);
        break;
    case kColCodigo:
        l.sCodProd = t;
        break;
    case kColDescricao:
        l.sDesProd = t;
        break;
    default:
        return;
    }
    // If the return turned out to be bound, the whole window has been redrawn and the old row
    // number no longer counts. In the other cases the lines are read again, which also brings the
    // line total up to date.
    if (!m_dev.SalvaLinha(l) && atualizaSePresa())
        return;
    mostraItens();
    GradeItens->setCurrentCell(linha, coluna);
}

void TFrmDevProd::ExcluiItem()
{
    const int l = GradeItens->currentRow();
    if (l < 0 || l >= m_itens.size())
        return;
    if (!m_dev.ExcluiLinha(m_itens[l].iCodIteDev) && atualizaSePresa())
        return;
    mostraItens();
}

// Called after a write failed, to find out whether the return was bound in the meantime. True
// tells the caller that everything was already listed again and nothing more is to be drawn.
bool TFrmDevProd::atualizaSePresa()
{
    // Bound by another station since the list was read: the list is read again, read-only.
    if (DevAtualPresa() || DevAtual() < 1 || !m_dev.Presa(DevAtual()))
        return false;
    FiltraNf();
    return true;
}

void TFrmDevProd::ApagaDevolucao()
{
    // The new row was never stored, so reading the list again is enough to drop it.
    if (m_nova && GradeDev->currentRow() == 0) {
        FiltraNf();
        return;
    }
    if (m_dev.Exclui(DevAtual()))
        FiltraNf();
}

void TFrmDevProd::AbreStatus()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadStatusDevProd"), m_p, this);
    // The statuses may have changed in that window. The filter is refilled first because FiltraNf
    // reads its choice, and then also rebuilds the combos of the rows.
    preencheStatusFiltro();
    FiltraNf();
}

bool TFrmDevProd::configuracaoNFe()
{
    return PrepNFeEstoque::Configurada(m_p, this);
}

void TFrmDevProd::ComBaseEmEntrada()
{
    if (!configuracaoNFe())
        return;
    // The picker leaves the entry chosen (with its supplier and XML) in its own fields.
    int iCodEntrada = -1, iCodFor = -1;
    QString sXML;
    {
        // The block ends the picker's life before the next window opens, so its answers are copied
        // out first.
        std::unique_ptr<QDialog> sel = Janelas::CriaModal(QStringLiteral("TFrmSelEntrada"), m_p, this);
        if (!sel || sel->exec() != QDialog::Accepted)
            return;
        // Properties are read by name, so these strings must match those the picker declares. An
        // unknown name gives an invalid QVariant, which toInt turns into 0, and the test below
        // then stops.
        iCodEntrada = sel->property("icodEntrada").toInt();
        iCodFor = sel->property("iCodSelFornec").toInt();
        sXML = sel->property("sXML").toString();
    }
    if (iCodEntrada <= 0)
        return;
    Janelas::AbreModal(QStringLiteral("TFrmSelItensNFe"), m_p, this,
                       {{"iCodEntrada", iCodEntrada}, {"iCodFor", iCodFor}, {"sXML", sXML}});
    // The list is read again however the window was closed, so a return created there appears.
    FiltraNf();
}

void TFrmDevProd::DocDevolucao()
{
    IMensagens& msg = m_p.Mensagens();
    // A new return gives -1, so it has to be saved before its document. A bound one is not barred
    // here, as the same button gives access to its NF-e.
    const int cod = DevAtual();
    if (cod < 1) {
        msg.Aviso(s("Nenhuma devolução selecionada para gerar/acessar NFE."), kAviso);
        return;
    }
    if (m_itens.isEmpty()) {
        msg.Aviso(s("É necessário ao menos um produto na devolução selecionada para gerar uma NF-E."), kAviso);
        return;
    }
    PrepNFeEstoque::Prepara(m_p, this, PrepNFeEstoque::TFonte::Devolucao, cod);
}

void TFrmDevProd::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && bNaGradeNF) {
        SelecionaFornecedor();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Leaves through close(), so closeEvent can ask about pending changes.
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Watches three widgets: it tracks the focus of the return grid and takes its supplier keys, sends
// the user from an empty item grid to the search, and prepares the search field. Focus events are
// only observed and still reach their widget.
bool TFrmDevProd::eventFilter(QObject* o, QEvent* e)
{
    if (o == GradeDev) {
        if (e->type() == QEvent::FocusIn)
            bNaGradeNF = true;
        else if (e->type() == QEvent::FocusOut)
            bNaGradeNF = false;
        else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Returning true keeps the key from the grid, where F2 would open the cell's editor.
            if (k->key() == Qt::Key_F2) {
                SelecionaFornecedor();
                return true;
            }
            // The supplier cell is read-only, so typing a printable character in it opens the
            // picker. Arrows and other keys without text still move through the grid.
            if (GradeDev->currentColumn() == kColFornecedor && !k->text().isEmpty() && k->text().at(0).isPrint()) {
                SelecionaFornecedor();
                return true;
            }
        }
    } else if (o == GradeItens && e->type() == QEvent::FocusIn && m_itens.isEmpty() && DevAtual() > 0 && !DevAtualPresa()) {
        m_p.Mensagens().Informacao(s("Para inserir ítens, utilize o campo: PESQUISAR."), s("INFORMAÇÃO"));
        EdtPesquisa->setFocus();
    } else if (o == EdtPesquisa && e->type() == QEvent::FocusIn) {
        if (m_devs.isEmpty())
            m_p.Mensagens().Aviso(s("Você deve cadastrar ao menos uma devolução antes de lançar um item."), kAviso);
        // With the text selected, the next typed or scanned code replaces the previous one.
        EdtPesquisa->selectAll();
    }
    return QDialog::eventFilter(o, e);
}

void TFrmDevProd::closeEvent(QCloseEvent* e)
{
    if (m_nova || m_devAlterada) {
        // Answering yes with a save that fails keeps the window open, so the data can be
        // completed; answering no closes it and the changes are lost.
        if (m_p.Mensagens().Pergunta(s("Os dados da DEVOLUÇÃO foram alterados. Deseja salva-los?"), kPergunta) &&
            !SalvaDevolucao()) {
            e->ignore();
            return;
        }
    }
    QDialog::closeEvent(e);
}
