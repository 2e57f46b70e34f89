/*
 * Shows the open registers and lets the user choose one or open another. The free functions build,
 * fill and read a register grid and take the list, model and columns as arguments, so they are not
 * tied to this window. Le passes the Selecao list through them, and BtnSelecionarClick gives the
 * current row back to Selecao, which decides whether the choice stands.
 */
#include "cash/FrmSelecionarCaixa.h"

#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelecionarCaixa);

// The heading text also picks the field, so colunas sets both titles and contents and must use the
// exact names tested below. An unknown name gives a column of empty cells.
void PreencheGradeCaixas(QStandardItemModel& modelo, const QList<TLinhaCaixa>& linhas, const QStringList& colunas)
{
    // clear() drops headings and column count as well as rows, which is why both are set again at
    // each filling.
    modelo.clear();
    modelo.setColumnCount(colunas.size());
    modelo.setHorizontalHeaderLabels(colunas);
    for (const TLinhaCaixa& l : linhas) {
        QList<QStandardItem*> itens;
        for (const QString& c : colunas) {
            QString texto;
            if (c == s("Caixa"))
                texto = l.sCaixa;
            else if (c == s("Restrito"))
                texto = l.sRestrito;
            else if (c == s("Aberto por"))
                texto = l.sAbertoPor;
            else if (c == s("Inativo"))
                texto = l.sAtivo;
            auto* item = new QStandardItem(texto);
            item->setEditable(false);
            // Every cell carries the register's key, so it can be read from whichever column is
            // current.
            item->setData(l.iCodCxa, Qt::UserRole);
            itens << item;
        }
        modelo.appendRow(itens);
    }
}

// The model is returned through the reference parameter. Grid and model are both children of pai
// and are destroyed with it.
QTableView* CriaGradeCaixas(QWidget* pai, QStandardItemModel*& modelo, const QList<QPair<int, QString>>& marcas)
{
    auto* grade = new QTableView(pai);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    modelo = new QStandardItemModel(pai);
    grade->setModel(modelo);
    // A view does not take ownership of its delegates, so each one gets the grid as parent. The
    // pair {1, "S"} ticks the cells of column 1 whose value is "S".
    for (const auto& [coluna, marcado] : marcas)
        grade->setItemDelegateForColumn(coluna, new TDelegadoMarcaGrade(marcado, grade));
    return grade;
}

void MostraCaixas(TListaCaixas& lista, QTableView& grade, QStandardItemModel& modelo, const QStringList& colunas)
{
    lista.Le();
    PreencheGradeCaixas(modelo, lista.Linhas(), colunas);
    // Widths are set after the filling because the headings are recreated there. The first column
    // then gets at least 260: a width of 180 becomes 260, while 300 stays.
    LarguraPelosTitulos(&grade);
    grade.setColumnWidth(0, qMax(grade.columnWidth(0), 260));
    // Rebuilding the model loses the current cell. Making row 0 current lets the user confirm at
    // once, but also means that each reading moves the choice back to the top.
    if (modelo.rowCount() > 0)
        grade.setCurrentIndex(modelo.index(0, 0));
}

// The row is also the position in the list's Linhas(), because the grid is filled in that order
// and not sorted here.
int LinhaAtualCaixas(const QTableView& grade)
{
    return grade.model() && grade.model()->rowCount() > 0 && grade.currentIndex().isValid() ? grade.currentIndex().row() : -1;
}

TFrmSelecionarCaixa::TFrmSelecionarCaixa(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Selecao(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelecionarCaixa"));
    setWindowTitle(s("SELECIONE O CAIXA"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    auto* grupo = new QGroupBox(s("CAIXAS ABERTOS"), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    DBGrid1 = CriaGradeCaixas(grupo, m_modelo, {{1, QStringLiteral("S")}});
    auto* layGrupo = new QVBoxLayout(grupo);
    layGrupo->addWidget(DBGrid1);

    BtnSelecionar = new QPushButton(s("Selecionar"), this);
    BtnSelecionar->setObjectName(QStringLiteral("BtnSelecionar"));
    BtnAbrirCaixa = new QPushButton(s("Abrir outro caixa"), this);
    BtnAbrirCaixa->setObjectName(QStringLiteral("BtnAbrirCaixa"));
    for (QPushButton* b : {BtnSelecionar, BtnAbrirCaixa})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnAbrirCaixa);
    botoes->addStretch(1);
    botoes->addWidget(BtnSelecionar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grupo, 1);
    lay->addLayout(botoes);
    resize(560, 360);

    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelecionarCaixa::BtnSelecionarClick);
    connect(BtnAbrirCaixa, &QPushButton::clicked, this, &TFrmSelecionarCaixa::BtnAbrirCaixaClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmSelecionarCaixa::BtnSelecionarClick);
    Le();
}

void TFrmSelecionarCaixa::Le()
{
    MostraCaixas(Selecao, *DBGrid1, *m_modelo, {s("Caixa"), s("Restrito"), s("Aberto por")});
}

void TFrmSelecionarCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only a show made by the program reads the list again; restoring the window keeps the current
    // row.
    if (e->spontaneous())
        return;
    Le();
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}

void TFrmSelecionarCaixa::BtnSelecionarClick()
{
    // Without a current row Seleciona receives -1. When it returns false the window stays open.
    if (Selecao.Seleciona(LinhaAtualCaixas(*DBGrid1)))
        accept();
}

void TFrmSelecionarCaixa::BtnAbrirCaixaClick()
{
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmnovoAbreCaixa"), m_p, this);
    // Read again whatever the outcome of the other window, so a register opened there can appear
    // in the list.
    Le();
}
