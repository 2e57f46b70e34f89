// The order picker of the insurer receipt.
#include "finance/FrmOsSeguradora.h"

#include "pickers/FrmLoccli.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmOsSeguradora);

// Builds the widgets only. The orders are read at the first show, when the opener has already set
// the two codes.
TFrmOsSeguradora::TFrmOsSeguradora(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmOsSeguradora"));
    setWindowTitle(s("RELAÇÃO DE ORDENS DE SERVIÇO - SEGURADORA"));
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_p.LigaPrevineFormHide(this);

    auto* grpSeg = cria<QGroupBox>(this, "GrpSeguradora");
    grpSeg->setTitle(s("DADOS DA SEGURADORA"));
    EdtSeguradora = CriaSomenteLeitura(grpSeg, "EdtSeguradora");
    EdtCNPJ = CriaSomenteLeitura(grpSeg, "EdtCNPJ");
    EdtSeguradora->setMinimumWidth(300);
    EdtCNPJ->setMinimumWidth(140);
    auto* lSeg = new QHBoxLayout(grpSeg);
    lSeg->addWidget(new QLabel(s("Seguradora"), grpSeg));
    lSeg->addWidget(EdtSeguradora, 1);
    lSeg->addWidget(new QLabel(s("CNPJ"), grpSeg));
    lSeg->addWidget(EdtCNPJ);

    LblAviso = cria<QLabel>(this, "LblAviso");
    LblAviso->setText(s("Só são exibidas Ordens de Serviço QUITADAS ou FATURADAS"));
    QFont negrito = LblAviso->font();
    negrito.setBold(true);
    LblAviso->setFont(negrito);

    m_modelo = new QStandardItemModel(0, 9, this);
    // The headings, the widths below, the items appended in mostra and the Col enum share one
    // order; a new column has to go into all four at the same place.
    m_modelo->setHorizontalHeaderLabels({s("Marcada"), s("Nº OS"), s("Data de Entrada"), s("Veículo"), s("Placa"), s("Nº Apólice"),
                                         s("Nº Sinistro"), s("Franquia"), s("Total Seguradora")});
    GridOS = Localizador::Grade(this, "GridOS", m_modelo);
    // Qt delivers the mouse events of a scroll area to its viewport, so a filter on GridOS itself
    // would miss the clicks on cells.
    GridOS->viewport()->installEventFilter(this);
    const int c = GridOS->fontMetrics().averageCharWidth();
    const int larguras[] = {5, 10, 14, 21, 11, 20, 20, 13, 16};
    // Widths are counted in average characters plus 8 pixels: with a 7 pixel character the "Nº OS"
    // column gets 10 * 7 + 8 = 78.
    for (int i = 0; i < 9; ++i)
        GridOS->setColumnWidth(i, larguras[i] * c + 8);

    BtnMarcarTodos = CriaBotao(this, "BtnMarcarTodos", s("Marcar Todos"));
    BtnDesmarcarTodos = CriaBotao(this, "BtnDesmarcarTodos", s("Desmarcar Todos"));
    LblTotal = cria<QLabel>(this, "LblTotal");
    LblTotal->setText(s("Total Selecionado R$:"));
    EdtTotalSelecionado = CriaSomenteLeitura(this, "EdtTotalSelecionado", true);
    EdtTotalSelecionado->setText(s("0,00"));
    BtnConcluir = CriaBotao(this, "BtnConcluir", s("Concluir"));

    auto* baixo = new QHBoxLayout;
    baixo->addWidget(BtnMarcarTodos);
    baixo->addWidget(BtnDesmarcarTodos);
    baixo->addStretch();
    baixo->addWidget(LblTotal);
    baixo->addWidget(EdtTotalSelecionado);
    baixo->addWidget(BtnConcluir);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpSeg);
    lay->addWidget(LblAviso);
    lay->addWidget(GridOS, 1);
    lay->addLayout(baixo);

    connect(BtnMarcarTodos, &QPushButton::clicked, this, &TFrmOsSeguradora::BtnMarcarTodosClick);
    connect(BtnDesmarcarTodos, &QPushButton::clicked, this, &TFrmOsSeguradora::BtnDesmarcarTodosClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmOsSeguradora::BtnConcluirClick);
    connect(m_modelo, &QStandardItemModel::itemChanged, this, &TFrmOsSeguradora::marcacaoMudou);
    resize(1000, 520);
}

void TFrmOsSeguradora::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once. Loading again would read the list anew under the
    // user's marks, so only the first show goes on.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The codes go to the logic before Carrega, which takes no arguments. They are copied here and
    // not in the constructor because they are set as properties on the finished window.
    m_logica.iCodReceb = iCodReceb;
    m_logica.iCodSeg = iCodSeg;
    TentaCadastro(m_p, [this] { m_logica.Carrega(); });
    mostra();
}

// Redraws the whole grid from the logic, which owns the list and the marks; the grid is only a
// view of them.
void TFrmOsSeguradora::mostra()
{
    EdtSeguradora->setText(m_logica.sNomeSeg);
    EdtCNPJ->setText(m_logica.sCnpjSeg);
    const QSignalBlocker bloqueio(m_modelo);
    m_modelo->setRowCount(0);
    const auto texto = [](const QString& t) {
        auto* i = new QStandardItem(t);
        i->setEditable(false);
        return i;
    };
    const auto valor = [&texto](TCentavos c) {
        QStandardItem* i = texto(TRecebSeguradora::Valor(c));
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    // Row l of the grid is entry l of Lista and of Marcadas. marcacaoMudou relies on this when it
    // passes a row number back, so rows must not be skipped or sorted here.
    for (int l = 0; l < m_logica.Lista.size(); ++l) {
        const TOrdemSeguradora& o = m_logica.Lista.at(l);
        auto* marca = new QStandardItem;
        // Not editable stops typing in the cell; the check still answers a click, because Qt keeps
        // that in a separate flag.
        marca->setEditable(false);
        marca->setCheckable(true);
        marca->setCheckState(m_logica.Marcadas.value(l) ? Qt::Checked : Qt::Unchecked);
        m_modelo->appendRow({marca, texto(o.sNumOs), texto(o.entrada.toString(QStringLiteral("dd/MM/yyyy"))), texto(o.sVeiculo),
                             texto(o.sPlaca), texto(o.sApolice), texto(o.sSinistro), valor(o.iFranquia), valor(o.iTotSeg)});
    }
    MostraTotal();
}

void TFrmOsSeguradora::marcacaoMudou(QStandardItem* item)
{
    // The signal comes for a change in any cell, and only the check column carries a mark.
    if (!item || item->column() != ColMarcada)
        return;
    m_logica.Marca(item->row(), item->checkState() == Qt::Checked);
    MostraTotal();
}

bool TFrmOsSeguradora::eventFilter(QObject* o, QEvent* e)
{
    // The marked total follows every release of the mouse over the grid.
    if (o == GridOS->viewport() && e->type() == QEvent::MouseButtonRelease) {
        // The filter runs before the grid handles the release, and that handling is what toggles
        // the check. A sum made now could miss the click, so MostraTotal is queued and runs once
        // the event is done.
        const bool r = QDialog::eventFilter(o, e);
        QMetaObject::invokeMethod(this, &TFrmOsSeguradora::MostraTotal, Qt::QueuedConnection);
        return r;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmOsSeguradora::MostraTotal()
{
    // Asks the logic for the whole sum each time instead of adding or subtracting one order, so
    // calling it twice for one click does no harm.
    EdtTotalSelecionado->setText(TRecebSeguradora::Valor(m_logica.TotalSelecionado()));
}

void TFrmOsSeguradora::BtnMarcarTodosClick()
{
    // The marks change in the logic first; mostra then draws the checks and the total from them.
    m_logica.MarcaTodos(true);
    mostra();
}

void TFrmOsSeguradora::BtnDesmarcarTodosClick()
{
    m_logica.MarcaTodos(false);
    mostra();
}

void TFrmOsSeguradora::BtnConcluirClick()
{
    // Remains false unless Concluir returns true, so a refusal leaves the window open with the
    // marks as they were shown.
    bool fecha = false;
    TentaCadastro(m_p, [&] { fecha = m_logica.Concluir(); });
    if (fecha)
        accept();
}
