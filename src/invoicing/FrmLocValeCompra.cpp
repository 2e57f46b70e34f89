/*
 * Searches vouchers by text and situation, lists them and hands the chosen one to TLocValeCompra.
 * Pesquisa runs at each show, on Enter in the search field and on a click on a situation, and
 * refills m_vales and the grid's model together. BtnSelecionarClick depends on that, since it uses
 * the grid's row as an index into m_vales. The window is accepted only when Seleciona agrees to
 * the choice.
 */
#include "invoicing/FrmLocValeCompra.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLocValeCompra);

TFrmLocValeCompra::TFrmLocValeCompra(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_loc(principal)
{
    setObjectName(QStringLiteral("FrmLocValeCompra"));
    setWindowTitle(s("LOCALIZAR VALE-COMPRA"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    EdtPesquisa = cria<QLineEdit>(this, "EdtPesquisa");
    EdtPesquisa->setValidator(new TValidadorMaiusculas(EdtPesquisa));
    RbTodos = cria<QRadioButton>(this, "RbTodos");
    RbTodos->setText(s("Todos"));
    RbEmitidos = cria<QRadioButton>(this, "RbEmitidos");
    RbEmitidos->setText(s("Emitidos"));
    RbUtilizados = cria<QRadioButton>(this, "RbUtilizados");
    RbUtilizados->setText(s("Utilizados"));
    RbCancelados = cria<QRadioButton>(this, "RbCancelados");
    RbCancelados->setText(s("Cancelados"));
    // This is the situation used by the search that runs when the window is first shown. Setting
    // it here starts no search, as the buttons are connected further down and to clicks only.
    RbEmitidos->setChecked(true);
    auto* grupo = new QButtonGroup(this);
    auto* caixaSituacao = new QGroupBox(s("Situação"), this);
    auto* laySit = new QHBoxLayout(caixaSituacao);
    for (QRadioButton* rb : {RbTodos, RbEmitidos, RbUtilizados, RbCancelados}) {
        grupo->addButton(rb);
        laySit->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, &TFrmLocValeCompra::Pesquisa);
    }

    // The six columns must keep one order in the headers, the widths below and the rows built by
    // Pesquisa.
    m_modelo = new QStandardItemModel(0, 6, this);
    m_modelo->setHorizontalHeaderLabels(
        {s("Emissão"), s("Uso"), s("Valor"), s("Situação"), s("Cliente"), s("CPF - CNPJ")});
    DBGrid1 = cria<QTableView>(this, "DBGrid1");
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    const QFontMetrics fm(DBGrid1->font());
    // Widths are counted in characters of the grid's font, plus 12 pixels. If a zero is 7 pixels
    // wide, the 10-character date column gets 82 pixels and the 43-character customer column 313.
    const int larguras[] = {10, 10, 12, 16, 43, 20};
    for (int c = 0; c < 6; ++c)
        DBGrid1->setColumnWidth(c, fm.horizontalAdvance(QString(larguras[c], QLatin1Char('0'))) + 12);
    LigaEnterNaGrade(DBGrid1, [this] { BtnSelecionarClick(); });

    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    // Enter already has its own meaning in the search field and in the grid, so the dialog must
    // not also click this button for it.
    BtnSelecionar->setAutoDefault(false);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("Pesquisa por: Número do vale compra, Nome do cliente , CPF ou CNPJ"), this));
    auto* linha = new QHBoxLayout;
    linha->addWidget(EdtPesquisa, 1);
    linha->addWidget(caixaSituacao);
    lay->addLayout(linha);
    lay->addWidget(DBGrid1, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BtnSelecionar);
    lay->addLayout(rodape);
    resize(1040, 440);

    // After a search that found something the focus moves to the grid, where a further Enter
    // chooses the voucher. With no result it stays in the field for another try.
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, [this] {
        Pesquisa();
        if (!m_vales.isEmpty())
            DBGrid1->setFocus();
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmLocValeCompra::BtnSelecionarClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmLocValeCompra::BtnSelecionarClick);
}

void TFrmLocValeCompra::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The list is filled before the user types, with whatever text and situation the controls hold
    // at that moment.
    Pesquisa();
    EdtPesquisa->setFocus();
}

void TFrmLocValeCompra::Pesquisa()
{
    using F = TLocValeCompra::TFiltro;
    // Emitidos is what remains when none of the other three is checked, so its button need not be
    // tested.
    const F filtro = RbTodos->isChecked()        ? F::Todos
                     : RbUtilizados->isChecked() ? F::Utilizados
                     : RbCancelados->isChecked() ? F::Cancelados
                                                 : F::Emitidos;
    try {
        m_vales = m_loc.Pesquisa(EdtPesquisa->text(), filtro);
    } catch (const TErroBanco& e) {
        // The former result is dropped on an error, so the grid empties too and an outdated
        // voucher cannot be chosen.
        m_vales.clear();
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    // Removing the rows keeps the column headers, which clear() on the model would delete.
    m_modelo->setRowCount(0);
    // An invalid date gives an empty cell.
    const auto textoData = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    // One row is added for each voucher in the order of m_vales. Sorting or filtering the grid
    // alone would make a row point to a different voucher.
    for (const TValeCompra& v : m_vales) {
        auto* valor = new QStandardItem(v.iValor.Texto());
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow({new QStandardItem(textoData(v.emissao)), new QStandardItem(textoData(v.uso)), valor,
                             new QStandardItem(v.sStatus), new QStandardItem(v.sNome), new QStandardItem(v.sCnpj)});
    }
    // Selecting the first row also makes it the current one, so Enter or the button works at once
    // without a click.
    if (!m_vales.isEmpty())
        DBGrid1->selectRow(0);
}

void TFrmLocValeCompra::BtnSelecionarClick()
{
    // The current row is used if there is one, otherwise the first. With five vouchers and no
    // current row the result is 0, and with an empty list it is -1.
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : (m_vales.isEmpty() ? -1 : 0);
    // The range test turns -1 into a null pointer, so Seleciona is called even with nothing to
    // choose and its answer decides. The pointer leads into m_vales and is good only until the
    // next search replaces that list.
    if (m_loc.Seleciona(linha >= 0 && linha < m_vales.size() ? &m_vales[linha] : nullptr))
        accept();
}
