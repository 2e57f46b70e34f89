/*
 * Shows customer counts by marketing source as a ranked grid and a pie chart, with an optional
 * period filter. The month box, the date boxes and the check box pass their values to m_rel, which
 * owns the period. Atualiza then rebuilds grid, chart and customer total from it. mostraDatas
 * works the other way, copying the period held by m_rel back into the widgets under a flag that
 * silences the date handlers.
 */
#include "customers/FrmRelatMktCli.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatMktCli);

namespace {
} // namespace

TGraficoPizza::TGraficoPizza(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(320, 240);
}

// Draws the title, then the pie on the left and the legend on the right, all from the current
// widget size, so resizing needs no stored layout.
void TGraficoPizza::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect().adjusted(8, 8, -8, -8);
    p.drawText(area, Qt::AlignTop | Qt::AlignHCenter, m_titulo);
    int total = 0;
    for (const TLinhaMktCli& f : m_fatias)
        total += f.iResultado;
    // With no slices, or counts adding up to zero, just the title is drawn; this also keeps the
    // division below away from zero.
    if (total <= 0)
        return;
    // The smaller of half the width and the height left under the title keeps the pie round. At
    // the minimum 320 x 240 the area is 304 x 224, so the side is min(152, 194) = 152 and the
    // legend gets 140 pixels of width.
    const int lado = qMin(area.width() / 2, area.height() - 30);
    const QRect pizza(area.left(), area.top() + 26, lado, lado);
    const QRect legenda(pizza.right() + 12, pizza.top(), area.right() - pizza.right() - 12, lado);
    int usado = 0; // sixteenths of a degree already drawn, clockwise from the top
    int linha = 0;
    const int alturaLinha = fontMetrics().height() + 2;
    for (int i = 0; i < m_fatias.size(); ++i) {
        const TLinhaMktCli& f = m_fatias.at(i);
        // Stepping the hue by 47 degrees keeps neighbours apart: slices 0, 1 and 2 get 0, 47 and
        // 94, and slice 8 wraps from 376 to 16.
        const QColor cor = QColor::fromHsv((i * 47) % 360, 160, 230);
        // The last slice closes the circle, so rounding leaves no gap.
        const int angulo = i + 1 == m_fatias.size() ? 360 * 16 - usado : qRound(360.0 * 16 * f.iResultado / total);
        p.setBrush(cor);
        p.setPen(Qt::white);
        // drawPie counts in sixteenths of a degree from three o'clock, with positive angles
        // counter-clockwise. Starting at 90 * 16 and sweeping negatively goes clockwise from the
        // top. With seven equal counts the first six slices take 823 each and the last the
        // remaining 822, totalling 5760.
        p.drawPie(pizza, 90 * 16 - usado, -angulo);
        usado += angulo;
        // Legend rows that do not fit the height are left out, but their slices are still drawn.
        if ((linha + 1) * alturaLinha <= legenda.height()) {
            p.fillRect(QRect(legenda.left(), legenda.top() + linha * alturaLinha + 2, 10, 10), cor);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(legenda.left() + 14, legenda.top() + linha * alturaLinha, legenda.width() - 14, alturaLinha),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1 (%2)").arg(f.sDescricao).arg(f.iResultado));
            ++linha;
        }
    }
}

TFrmRelatMktCli::TFrmRelatMktCli(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_rel(principal)
{
    setObjectName(QStringLiteral("FrmRelatMktCli"));
    setWindowTitle(s("RELATÓRIO MARKETING CLIENTES"));
    m_p.LigaPrevineFormHide(this);

    CmbMes = cria<QComboBox>(this, "CmbMes");
    CmbMes->addItems({s("Janeiro"), s("Fevereiro"), s("Março"), s("Abril"), s("Maio"), s("Junho"), s("Julho"), s("Agosto"),
                      s("Setembro"), s("Outubro"), s("Novembro"), s("Dezembro")});
    DtpDe = cria<TEditData>(this, "DtpDe");
    DtpAte = cria<TEditData>(this, "DtpAte");
    ChkIgnorar = cria<QCheckBox>(this, "ChkIgnorar");
    ChkIgnorar->setText(s("Ignorar período"));
    // ChkIgnorarClick copies the box to m_rel on a click, not here, so this starting state has to
    // match the one m_rel begins with.
    ChkIgnorar->setChecked(true);
    ModRank = new QStandardItemModel(0, 2, this);
    ModRank->setObjectName(QStringLiteral("ModRank"));
    ModRank->setHorizontalHeaderLabels({s("Localização"), s("Resultado")});
    GridRank = cria<QTableView>(this, "GridRank");
    GridRank->setModel(ModRank);
    GridRank->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRank->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridRank->verticalHeader()->hide();
    GridRank->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grafico = cria<TGraficoPizza>(this, "Grafico");
    Grafico->DefineTitulo(s("Quantidade de clientes X marketing"));
    LblCliCad = cria<QLabel>(this, "LblCliCad");
    BtnImprimir = cria<QPushButton>(this, "BtnImprimir");
    BtnImprimir->setText(s("Imprimir"));
    BtnImprimir->setAutoDefault(false);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(CmbMes);
    periodo->addWidget(new QLabel(s("De"), this));
    periodo->addWidget(DtpDe);
    periodo->addWidget(new QLabel(s("até"), this));
    periodo->addWidget(DtpAte);
    periodo->addWidget(ChkIgnorar);
    periodo->addStretch(1);
    periodo->addWidget(BtnImprimir);
    auto* rank = new QVBoxLayout;
    rank->addWidget(new QLabel(s("RANK"), this));
    rank->addWidget(GridRank, 1);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(rank, 2);
    corpo->addWidget(Grafico, 3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(periodo);
    lay->addLayout(corpo, 1);
    lay->addWidget(LblCliCad);
    resize(900, 600);

    // Filled before the signals are connected, so the starting dates do not trigger a refresh; the
    // single call to Atualiza at the end does the first load.
    mostraDatas();
    // activated fires on a choice by the user and not on setCurrentIndex, so mostraDatas can move
    // the month without coming back here. dateChanged has no such distinction, which is why the
    // date handlers test m_preenchendo.
    connect(CmbMes, &QComboBox::activated, this, &TFrmRelatMktCli::CmbMesChange);
    connect(DtpDe, &QDateEdit::dateChanged, this, &TFrmRelatMktCli::DtpDeChange);
    connect(DtpAte, &QDateEdit::dateChanged, this, &TFrmRelatMktCli::DtpAteChange);
    connect(ChkIgnorar, &QCheckBox::clicked, this, &TFrmRelatMktCli::ChkIgnorarClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmRelatMktCli::BtnImprimirClick);
    DtpDe->installEventFilter(this);
    DtpAte->installEventFilter(this);
    Atualiza();
}

void TFrmRelatMktCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_p.Maximiza(this);
}

bool TFrmRelatMktCli::eventFilter(QObject* o, QEvent* e)
{
    // Enter in a date picker moves on to the grid.
    if ((o == DtpDe || o == DtpAte) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            GridRank->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Without the flag, setting the first date would run DtpDeChange while the other widgets still
// showed the old period. The month box follows the start date: March is month 3 and index 2.
void TFrmRelatMktCli::mostraDatas()
{
    m_preenchendo = true;
    DtpDe->setDate(m_rel.dDe);
    DtpAte->setDate(m_rel.dAte);
    CmbMes->setCurrentIndex(m_rel.dDe.month() - 1);
    m_preenchendo = false;
}

void TFrmRelatMktCli::CmbMesChange()
{
    // The box index starts at 0 and months at 1, so Janeiro passes 1. The dates are shown again
    // because DefineMes may have moved them.
    m_rel.DefineMes(CmbMes->currentIndex() + 1);
    mostraDatas();
    Atualiza();
}

void TFrmRelatMktCli::DtpDeChange()
{
    if (m_preenchendo)
        return;
    // A false answer skips the queries. mostraDatas runs either way, so the boxes always end up
    // showing the period m_rel holds, not a date it did not take.
    if (m_rel.DefineDe(DtpDe->date()))
        Atualiza();
    mostraDatas();
}

void TFrmRelatMktCli::DtpAteChange()
{
    if (m_preenchendo)
        return;
    // Mirrors DtpDeChange for the end of the period.
    if (m_rel.DefineAte(DtpAte->date()))
        Atualiza();
    mostraDatas();
}

void TFrmRelatMktCli::ChkIgnorarClick()
{
    m_rel.bIgnorarPeriodo = ChkIgnorar->isChecked();
    Atualiza();
}

void TFrmRelatMktCli::Atualiza()
{
    TentaCadastro(m_p, [this] {
        // Fetched before the grid is cleared, so if Linhas throws, the previous ranking and chart
        // stay on screen.
        const QList<TLinhaMktCli> linhas = m_rel.Linhas();
        ModRank->removeRows(0, ModRank->rowCount());
        for (const TLinhaMktCli& l : linhas) {
            auto* resultado = new QStandardItem(QString::number(l.iResultado));
            resultado->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // appendRow hands both items to ModRank, which deletes them when removeRows clears the
            // grid on the next refresh.
            ModRank->appendRow({new QStandardItem(l.sDescricao), resultado});
        }
        // Chart and grid get the same list, so slice order matches row order.
        Grafico->DefineFatias(linhas);
        LblCliCad->setText(s("Clientes cadastrados: %1").arg(m_rel.ClientesCadastrados()));
    });
}

void TFrmRelatMktCli::BtnImprimirClick()
{
    TentaCadastro(m_p, [this] {
        // A false result with an empty Erro() ends silently; a message appears when there is text
        // to show.
        if (!m_rel.Visualiza(this) && !m_rel.Erro().isEmpty())
            m_p.Mensagens().Erro(m_rel.Erro());
    });
}
