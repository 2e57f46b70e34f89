#include "orders/VisaoGeralOs.h"

#include "orders/AbaPecasOs.h"
#include "orders/AbaServicosOs.h"
#include "orders/Os.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QEvent>
#include <QIdentityProxyModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The tabs' models shown as they are, with no cell editable.
class TSomenteLeitura : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        return QIdentityProxyModel::flags(indice) & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    }
};

// A grid that shows lines and takes no typing; its clicks reach the page through its viewport.
QTableView* gradeSomenteLeitura(QWidget* pai, const char* nome, QAbstractItemModel* modelo, const QString& sColunaLarga,
                                QObject* filtro)
{
    auto* g = cria<QTableView>(pai, nome);
    auto* leitura = new TSomenteLeitura(g);
    leitura->setSourceModel(modelo);
    g->setModel(leitura);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->viewport()->installEventFilter(filtro);
    // Rows as tall as their text, so the page under the header shows several lines at once.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    LarguraPelosTitulos(g, sColunaLarga);
    return g;
}

// A caption over a grid, with the read-only mark beside it when given.
void titulo(QVBoxLayout* lay, QLabel* rotulo, QLabel* marca)
{
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo);
    if (marca) {
        marca->setText(s("Apenas para visualização"));
        linha->addWidget(marca);
    }
    linha->addStretch();
    lay->addLayout(linha);
}

QLabel* rotulo(QWidget* pai, const char* nome, const char* texto)
{
    auto* l = cria<QLabel>(pai, nome);
    l->setText(s(texto));
    return l;
}

// The returned lines as the returns' own grid shows them: quantity and money with two places.
class TModeloItensDev : public TModeloConsulta {
public:
    using TModeloConsulta::TModeloConsulta;
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        const QString campo = indice.isValid() ? record().fieldName(indice.column()) : QString();
        const bool bValor = campo == QLatin1String("CM_VAL_UNIT") || campo == QLatin1String("CM_VAL_TOT");
        const bool bNumero = bValor || campo == QLatin1String("CM_QTD_DEV");
        if (papel == Qt::TextAlignmentRole && bNumero)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (papel != Qt::DisplayRole || !bNumero)
            return TModeloConsulta::data(indice, papel);
        const QVariant v = TModeloConsulta::data(indice, Qt::EditRole);
        if (v.isNull())
            return QString();
        return bValor ? Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble()) : Texto::FloatToStr(Texto::RoundTo2(v.toDouble()));
    }
};

const char* const kTitulosDev[] = {"Qtd.", "Un.", "Código", "Descrição", "Unitário", "Total"};

} // namespace

void TPaginaSobDemanda::Recarrega()
{
    m_pendente = true;
    if (isVisible()) {
        m_pendente = false;
        le();
    }
}

void TPaginaSobDemanda::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_pendente) {
        m_pendente = false;
        le();
    }
}

// ---- "Visão Geral" -----------------------------------------------------------------------------

TVisaoGeralOs::TVisaoGeralOs(TDMPrincipal& principal, TOs& os, QWidget* pai)
    : TPaginaSobDemanda(pai), m_p(principal), m_os(os), m_pc(principal, os), m_sv(principal, os)
{
    setObjectName(QStringLiteral("VisaoGeralOs"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);

    LblProdGeral = rotulo(this, "LblProdGeral", "Produtos");
    LblProdVisualizar = cria<QLabel>(this, "LblProdVisualizar");
    titulo(lay, LblProdGeral, LblProdVisualizar);
    QryPecGeral = new TModeloPecasOs(m_pc, false, this);
    QryPecGeral->setObjectName(QStringLiteral("QryPecGeral"));
    DbGridProdGeral = gradeSomenteLeitura(this, "DbGridProdGeral", QryPecGeral, s("Descrição dos PRODUTOS"), this);
    lay->addWidget(DbGridProdGeral, 1);

    LblSvGeral = rotulo(this, "LblSvGeral", "Serviços");
    LblSvVisualizar = cria<QLabel>(this, "LblSvVisualizar");
    titulo(lay, LblSvGeral, LblSvVisualizar);
    QrySvGeral = new TModeloServicosOs(false, this);
    QrySvGeral->setObjectName(QStringLiteral("QrySvGeral"));
    DbGridSvGeral = gradeSomenteLeitura(this, "DbGridSvGeral", QrySvGeral, s("Descrição"), this);
    lay->addWidget(DbGridSvGeral, 1);

    PopSvGeral = new QMenu(this);
    PopSvGeral->setObjectName(QStringLiteral("PopSvGeral"));
    // The own lines' descriptions, one a line, on the clipboard with TSvcOs's notice; also Ctrl+C
    // while the grid has the focus.
    CopiarDescricoesGeral = new QAction(s("Copiar para área de transferência (Ctrl+C)"), this);
    CopiarDescricoesGeral->setObjectName(QStringLiteral("CopiarDescricoesGeral"));
    CopiarDescricoesGeral->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    CopiarDescricoesGeral->setShortcutContext(Qt::WidgetShortcut);
    DbGridSvGeral->addAction(CopiarDescricoesGeral);
    PopSvGeral->addAction(CopiarDescricoesGeral);
    connect(CopiarDescricoesGeral, &QAction::triggered, this, [this] {
        const QString texto = m_sv.DescricoesParaCopiar();
        if (!texto.isEmpty())
            QGuiApplication::clipboard()->setText(texto);
    });
    DbGridSvGeral->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DbGridSvGeral, &QWidget::customContextMenuRequested, PopSvGeral,
            [this](const QPoint& p) { PopSvGeral->popup(DbGridSvGeral->viewport()->mapToGlobal(p)); });
}

void TVisaoGeralOs::le()
{
    m_pc.Abre();
    QryPecGeral->Atualiza();
    QList<TLinhaSvOs> linhas = m_sv.Linhas(false);
    linhas += m_sv.Linhas(true);
    QrySvGeral->Carrega(linhas);
}

void TVisaoGeralOs::DbGridProdGeralCellClick()
{
    if (bmsgProd)
        return;
    bmsgProd = true;
    m_p.Mensagens().Informacao(m_os.EhOrcamento()
                                   ? s("Essa grade é apenas para visualização. Para incluir produtos nessa ORÇAMENTO utilize a aba: "
                                       "PRODUTOS")
                                   : s("Essa grade é apenas para visualização. Para incluir produtos nessa OS utilize a aba: PRODUTOS"),
                               s("Informação"));
}

void TVisaoGeralOs::DbGridSvGeralCellClick()
{
    if (bmsgSv)
        return;
    bmsgSv = true;
    m_p.Mensagens().Informacao(m_os.EhOrcamento() ? s("Essa grade é apenas para visualização. Para incluir serviços nesse ORÇAMENTO "
                                                      "utilize a aba: SERVIÇOS ou SERVIÇOS DE TERCEIROS")
                                                  : s("Essa grade é apenas para visualização. Para incluir serviços nessa OS utilize a "
                                                      "aba: SERVIÇOS ou SERVIÇOS DE TERCEIROS"),
                               s("Informação"));
}

bool TVisaoGeralOs::eventFilter(QObject* o, QEvent* e)
{
    // The filter is on before the grids are kept in their members: nothing to do until then.
    if (!DbGridProdGeral || !DbGridSvGeral)
        return QWidget::eventFilter(o, e);
    const bool bProd = o == DbGridProdGeral->viewport();
    if (!bProd && o != DbGridSvGeral->viewport())
        return QWidget::eventFilter(o, e);
    if (e->type() == QEvent::MouseButtonPress) {
        if (bProd)
            DbGridProdGeralCellClick();
        else
            DbGridSvGeralCellClick();
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        if (bProd)
            emit pedeProdutos();
        else
            emit pedeServicos();
    }
    return QWidget::eventFilter(o, e);
}

// ---- "Devoluções" ------------------------------------------------------------------------------

TDevolucoesOs::TDevolucoesOs(TDMPrincipal& principal, TOs& os, QWidget* pai)
    : TPaginaSobDemanda(pai), m_p(principal), m_os(os)
{
    setObjectName(QStringLiteral("DevolucoesOs"));
    auto* lay = new QVBoxLayout(this);
    LblItensDev = rotulo(this, "LblItensDev", "Itens Devolvidos");
    titulo(lay, LblItensDev, nullptr);
    QryItensDev = new TModeloItensDev(this);
    QryItensDev->setObjectName(QStringLiteral("QryItensDev"));
    DbGridItensDev = gradeSomenteLeitura(this, "DbGridItensDev", QryItensDev, s("Descrição"), this);
    lay->addWidget(DbGridItensDev, 1);
}

void TDevolucoesOs::le()
{
    // The returns' tables come with the counter-sale returns; before them the grid shows its
    // columns and no row.
    const bool bTabelas = m_os.TemOS() && m_p.TemTabela(QStringLiteral("TAB_DEV_PROD_CLI")) &&
                          m_p.TemTabela(QStringLiteral("TAB_ITEM_DEV_PROD_CLI"));
    const QString sql =
        bTabelas ? QStringLiteral("SELECT I.CM_QTD_DEV, I.CM_UNI_DAD, I.CM_COD_PROD, I.CM_DES_PROD, I.CM_VAL_UNIT, I.CM_VAL_TOT "
                                  "FROM TAB_ITEM_DEV_PROD_CLI I JOIN TAB_DEV_PROD_CLI D ON D.CM_COD_DEV_CLI = I.CM_COD_DEV_CLI "
                                  "WHERE D.CM_TIP_ORG = 'OS' AND D.CM_COD_ORG = ? ORDER BY I.CM_COD_ITEM_DEV")
                 : QStringLiteral("SELECT CAST(NULL AS NUMERIC(18,2)) CM_QTD_DEV, CAST(NULL AS VARCHAR(3)) CM_UNI_DAD, "
                                  "CAST(NULL AS VARCHAR(50)) CM_COD_PROD, CAST(NULL AS VARCHAR(120)) CM_DES_PROD, "
                                  "CAST(NULL AS NUMERIC(18,2)) CM_VAL_UNIT, CAST(NULL AS NUMERIC(18,2)) CM_VAL_TOT "
                                  "FROM RDB$DATABASE WHERE 1 = 0");
    QryItensDev->setQuery(SqlLinhasOs::Consulta(m_p.DBAUTO(), sql, bTabelas ? QVariantList{m_os.Codigo()} : QVariantList{}));
    for (int i = 0; i < int(std::size(kTitulosDev)); ++i)
        QryItensDev->setHeaderData(i, Qt::Horizontal, s(kTitulosDev[i]));
}

bool TDevolucoesOs::eventFilter(QObject* o, QEvent* e)
{
    if (DbGridItensDev && o == DbGridItensDev->viewport() && e->type() == QEvent::MouseButtonDblClick)
        emit pedeProdutos();
    return QWidget::eventFilter(o, e);
}
