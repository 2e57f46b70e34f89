/*
 * Builds the common window of the vehicle lists and turns a query into grid rows, remarks, a print
 * or a PDF. A filter click calls the derived class's Filtra, which is expected to hand its query
 * to mostra; mostra keeps the query and the rows it read. Grid row l always stands for
 * m_linhas.at(l), and the remarks and the double click depend on that match. Printing reuses the
 * stored query, so it follows what was last listed.
 */
#include "orders/FrmListaVeiculos.h"

#include "reports/Relatorio.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Every column either list shows, with its title and its display width in characters.
const QList<TFrmListaVeiculos::TColuna> kColunasListas = {
    {s("Tipo"), QStringLiteral("Tipo"), 12},
    {s("Nr."), QStringLiteral("CM_NUM_OS"), 6},
    {s("Entrada\nData"), QStringLiteral("CM_DAT_ENT"), 11},
    {s("Entrada\nHora"), QStringLiteral("CM_HOR_ENT"), 8},
    {s("Cliente"), QStringLiteral("CM_NOM_CLI"), 35},
    {s("Veículo\nModelo"), QStringLiteral("CM_VEC"), 19},
    {s("Veículo\nPlaca"), QStringLiteral("CM_PLC_VEC"), 9},
    {s("Veículo\nCor"), QStringLiteral("CM_COR_VEC"), 15},
    {s("Veículo\nPrisma"), QStringLiteral("CM_PRI_OS"), 7},
    {s("Previsão\nData"), QStringLiteral("CM_DATE_PRV"), 11},
    {s("Previsão\nHora"), QStringLiteral("CM_HOR_PRV"), 8},
    {s("Total R$"), QStringLiteral("CM_VAL_TOT"), 9},
};

// The result follows the order of campos, not that of the table above. A field missing from the
// table gives no column, and a field named twice gives two.
QList<TFrmListaVeiculos::TColuna> colunasDe(const QStringList& campos)
{
    QList<TFrmListaVeiculos::TColuna> r;
    for (const QString& c : campos)
        for (const TFrmListaVeiculos::TColuna& k : kColunasListas)
            if (k.sCampo == c)
                r.append(k);
    return r;
}

} // namespace

TFrmListaVeiculos::TFrmListaVeiculos(TDMPrincipal& principal, QWidget* parent, const QString& sTitulo,
                                     const QStringList& campos)
    : QDialog(parent), m_p(principal), m_colunas(colunasDe(campos))
{
    const QList<TColuna>& colunas = m_colunas;
    setWindowTitle(sTitulo);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    m_lay = new QVBoxLayout(this);
    m_topo = new QHBoxLayout;
    GrpFiltro = cria<QGroupBox>(this, "GrpFiltro");
    GrpFiltro->setTitle(s("FILTRO"));
    auto* lf = new QVBoxLayout(GrpFiltro);
    RdbAmbos = cria<QRadioButton>(GrpFiltro, "RdbAmbos");
    RdbAmbos->setText(s("Ambos"));
    RdbOS = cria<QRadioButton>(GrpFiltro, "RdbOS");
    RdbOS->setText(s("Ordens de Serviço"));
    RdbOS->setChecked(true);
    RdbOrcamentos = cria<QRadioButton>(GrpFiltro, "RdbOrcamentos");
    RdbOrcamentos->setText(s("Orçamentos"));
    for (QRadioButton* r : {RdbAmbos, RdbOS, RdbOrcamentos}) {
        lf->addWidget(r);
        // clicked, unlike toggled, does not fire for setChecked, and it fires once per click
        // although two buttons change state. Filtra is pure virtual here, so it must not run
        // before the derived class is built.
        connect(r, &QRadioButton::clicked, this, [this] { Filtra(); });
    }
    m_topo->addWidget(GrpFiltro);
    m_lay->addLayout(m_topo);

    DBGrid = cria<QTableView>(this, "DBGrid");
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->hide();
    QryOs = new QStandardItemModel(0, colunas.size(), this);
    QryOs->setObjectName(QStringLiteral("QryOs"));
    for (int i = 0; i < colunas.size(); ++i)
        QryOs->setHeaderData(i, Qt::Horizontal, colunas.at(i).sTitulo);
    DBGrid->setModel(QryOs);
    const int car = QFontMetrics(DBGrid->font()).averageCharWidth();
    // Character widths become pixels plus a margin of 8: with an average character of 7 pixels, a
    // column of 6 is 50 wide.
    for (int i = 0; i < colunas.size(); ++i)
        DBGrid->setColumnWidth(i, colunas.at(i).iLargura * car + 8);
    m_lay->addWidget(DBGrid, 1);

    auto* obs = new QHBoxLayout;
    const auto memo = [&](const char* nome, const char* titulo) {
        auto* g = new QGroupBox(s(titulo), this);
        auto* l = new QVBoxLayout(g);
        auto* m = cria<QPlainTextEdit>(g, nome);
        m->setReadOnly(true);
        m->setMaximumHeight(70);
        l->addWidget(m);
        obs->addWidget(g);
        return m;
    };
    MmoObsInt = memo("MmoObsInt", "Observação Interna");
    MmoObsImp = memo("MmoObsImp", "Observação Impressa");
    m_lay->addLayout(obs);

    auto* baixo = new QHBoxLayout;
    m_notas = new QHBoxLayout;
    baixo->addLayout(m_notas, 1);
    BtnImprimir = cria<QPushButton>(this, "BtnImprimir");
    BtnImprimir->setText(s("Imprimir"));
    BtnImprimir->setAutoDefault(false);
    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(QStringLiteral("PopImprimir"));
    BtnImprimir->setMenu(PopImprimir);
    baixo->addWidget(BtnImprimir);
    m_lay->addLayout(baixo);

    // The selection model exists only once setModel has run, so this connection has to follow it.
    // Giving the grid another model later would lose it.
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraObservacoes(); });
    connect(DBGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { AbreDocumento(i.row()); });

    // Kept in a public member so that a caller can replace how the path is chosen. An empty answer
    // means cancelled and must stay empty, without the extension, because salvaPDF tests for it.
    EscolheArquivo = [this](const QString& sProposto) {
        const QString base = Texto::PedeCaminhoSalvaPDF(sProposto, m_p.Mensagens(), this);
        return base.isEmpty() ? base : base + QStringLiteral(".pdf");
    };
    resize(1000, 680);
}

QString TFrmListaVeiculos::Campo(int iColuna) const
{
    // Any index outside the columns, -1 included, gives an empty name, so callers can pass a
    // clicked section unchecked.
    return iColuna >= 0 && iColuna < m_colunas.size() ? m_colunas.at(iColuna).sCampo : QString();
}

void TFrmListaVeiculos::imprime(ListaVeiculosOs::TDMImpListaVeiculos& dm)
{
    dm.sConsulta = Consulta();
    // A print that returns false without an error text ends silently.
    if (!dm.imprimir() && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

bool TFrmListaVeiculos::salvaPDF(ListaVeiculosOs::TDMImpListaVeiculos& dm, const QString& sProposto)
{
    dm.sConsulta = Consulta();
    const QString arquivo = EscolheArquivo(sProposto);
    // Cancelling gives false with no message; a write that fails also gives false, but its error
    // is shown when there is one.
    if (arquivo.isEmpty())
        return false;
    if (dm.SalvarPDF(arquivo))
        return true;
    if (!dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
    return false;
}

void TFrmListaVeiculos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    DBGrid->setFocus();
}

ListaVeiculosOs::TFiltro TFrmListaVeiculos::filtro() const
{
    if (RdbAmbos->isChecked())
        return ListaVeiculosOs::TFiltro::Ambos;
    // Service orders are the fallback when neither of the other two buttons is checked.
    return RdbOrcamentos->isChecked() ? ListaVeiculosOs::TFiltro::Orcamentos : ListaVeiculosOs::TFiltro::OrdensServico;
}

void TFrmListaVeiculos::mostra(const QString& sConsulta, bool bPeriodo, const QDate& ini, const QDate& fim)
{
    m_consulta = sConsulta;
    QList<QVariantMap> linhas;
    // Read into a local list first: if the read fails and control comes back here, the list is
    // empty and the grid is cleared instead of showing rows of another query.
    TentaCadastro(m_p, [&] { linhas = ListaVeiculosOs::Linhas(m_p, sConsulta, bPeriodo, ini, fim); });
    m_linhas = linhas;
    // Going through zero drops the old items and the current row. m_linhas is already replaced by
    // then, so a row change signalled meanwhile looks at the new rows, within the bounds
    // mostraObservacoes checks.
    QryOs->setRowCount(0);
    QryOs->setRowCount(m_linhas.size());
    for (int l = 0; l < m_linhas.size(); ++l)
        for (int c = 0; c < m_colunas.size(); ++c) {
            const QVariant v = m_linhas.at(l).value(m_colunas.at(c).sCampo);
            QString t;
            // A null total stays blank instead of reading as zero. Dates and times are recognised
            // by the type of the value, so one that arrives as text is shown as it came.
            if (m_colunas.at(c).sCampo == QStringLiteral("CM_VAL_TOT"))
                t = v.isNull() ? QString() : TRelatorio::Formata(v, QStringLiteral("#,##0.00"));
            else if (v.typeId() == QMetaType::QDate)
                t = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            else if (v.typeId() == QMetaType::QTime)
                t = v.toTime().toString(QStringLiteral("hh:mm:ss"));
            else
                t = v.toString();
            auto* item = new QStandardItem(t);
            if (m_colunas.at(c).sCampo == QStringLiteral("CM_VAL_TOT"))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The model takes ownership of the item and deletes it when the rows are cleared.
            QryOs->setItem(l, c, item);
        }
    if (!m_linhas.isEmpty())
        DBGrid->setCurrentIndex(QryOs->index(0, 0));
    // Called directly because an empty list selects no row, and the remarks of the previous list
    // would otherwise stay on screen.
    mostraObservacoes();
}

void TFrmListaVeiculos::mostraObservacoes()
{
    const int l = DBGrid->currentIndex().row();
    // With no current row the index gives -1, and both boxes are emptied.
    const bool tem = l >= 0 && l < m_linhas.size();
    MmoObsInt->setPlainText(tem ? m_linhas.at(l).value(QStringLiteral("CM_OBS_INT")).toString() : QString());
    MmoObsImp->setPlainText(tem ? m_linhas.at(l).value(QStringLiteral("CM_OBS_IMP")).toString() : QString());
}

void TFrmListaVeiculos::AbreDocumento(int iLinha)
{
    // The modal document runs its own event loop, so a second double click could arrive before the
    // first is done; the flag ignores it.
    if (bDuploClick || iLinha < 0 || iLinha >= m_linhas.size())
        return;
    bDuploClick = true;
    // Lowers the flag on every way out, exceptions included, and not before the final Filtra has
    // finished.
    const auto libera = qScopeGuard([this] { bDuploClick = false; });
    // A copy, so the row stays valid even if the list is rebuilt while the document is open.
    const QVariantMap linha = m_linhas.at(iLinha);
    const QString sTipo = linha.value(QStringLiteral("CM_TIPO")).toString();
    // \"OS\" opens the order window and \"OC\" the budget window; any other kind, a blank one
    // included, goes to the walk-in budget window.
    const QString classe = sTipo == QStringLiteral("OS")   ? QStringLiteral("TFrmOs")
                           : sTipo == QStringLiteral("OC") ? QStringLiteral("TFrmNovoSvOrc")
                                                           : QStringLiteral("TFrmNovoSvOrcAvulso");
    Janelas::AbreModal(classe, m_p, this, {{"iCodOS", linha.value(QStringLiteral("CM_COD_OS"))}});
    // The document may have left the shop meanwhile.
    Filtra();
}
