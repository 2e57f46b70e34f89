#include "orders/AbaInsumosOs.h"

#include "orders/InsumosOs.h"
#include "orders/Os.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QDialog>

#include <functional>

namespace {

enum TColuna { ColQtd, ColUnid, ColCodigo, ColDescricao, ColValorUnit, ColTotal, kColunasAbaInsumosOs };

// The grid: a cell edit starts only once the order may change; a typed row (Insert, or Down on
// the last row) and a double click on an empty list are sent to the search box; what is being
// typed in a cell can be posted when the tab is left.
class TGradeInsumos : public QTableView {
public:
    using QTableView::QTableView;
    std::function<bool()> podeEditar;
    std::function<void()> recusaNovaLinha;

    // The open cell editor posted and closed; false when none was open.
    bool PostaAberta()
    {
        QWidget* editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr;
        if (!editor)
            return false;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        const bool bAbre = index.isValid() && state() != EditingState && (model()->flags(index) & Qt::ItemIsEditable) &&
                           (trigger == AllEditTriggers || (editTriggers() & trigger));
        if (bAbre && podeEditar && !podeEditar())
            return false;
        return QTableView::edit(index, trigger, event);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        const int linhas = model() ? model()->rowCount() : 0;
        const bool bNova = state() != EditingState && (e->key() == Qt::Key_Insert ||
                                                       (e->key() == Qt::Key_Down && (linhas == 0 || currentIndex().row() == linhas - 1)));
        if (bNova && e->modifiers() == Qt::NoModifier) {
            if (recusaNovaLinha)
                recusaNovaLinha();
            return;
        }
        QTableView::keyPressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (model() && model()->rowCount() == 0) {
            if (recusaNovaLinha)
                recusaNovaLinha();
            return;
        }
        QTableView::mouseDoubleClickEvent(e);
    }
};

// Numbers typed in a cell as the system writes them: "1,5", "1.234,50".
class TDelegadoNumero : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(pai);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*,?[0-9]*")), e));
        return e;
    }
};

} // namespace

// QryInsumosOS: the order's consumables as the logic read them.
class TModeloInsumosOs : public QAbstractTableModel {
public:
    explicit TModeloInsumosOs(TAbaInsumosOs& aba) : QAbstractTableModel(&aba), m_aba(aba) { setObjectName(QStringLiteral("QryInsumosOS")); }

    QList<TInsumosOs::TLinha> linhas;

    void Define(QList<TInsumosOs::TLinha> novas)
    {
        if (novas.size() == linhas.size() && !linhas.isEmpty()) {
            // The same rows with new values: the open view keeps its current cell.
            linhas = std::move(novas);
            emit dataChanged(index(0, 0), index(rowCount() - 1, kColunasAbaInsumosOs - 1));
            return;
        }
        beginResetModel();
        linhas = std::move(novas);
        endResetModel();
    }

    int rowCount(const QModelIndex& pai = QModelIndex()) const override { return pai.isValid() ? 0 : int(linhas.size()); }
    int columnCount(const QModelIndex& pai = QModelIndex()) const override { return pai.isValid() ? 0 : kColunasAbaInsumosOs; }

    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        static const char* titulos[kColunasAbaInsumosOs] = {"Qtde.", "Unid.", "Código", "Descrição", "Valor Unit.", "Total"};
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < kColunasAbaInsumosOs)
            return s(titulos[secao]);
        return QAbstractTableModel::headerData(secao, o, papel);
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        if ((i.column() == ColQtd && m_aba.bAltQtdInsumo) || (i.column() == ColValorUnit && m_aba.bAltValorInsumo))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (!i.isValid() || i.row() >= linhas.size())
            return {};
        const TInsumosOs::TLinha& l = linhas.at(i.row());
        const bool numero = i.column() == ColQtd || i.column() == ColValorUnit || i.column() == ColTotal;
        if (papel == Qt::TextAlignmentRole)
            return numero ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        if (papel == Qt::EditRole && numero)
            return i.column() == ColQtd ? Texto::FormatFloat(QStringLiteral("#0.00#"), l.dQtd) : l.dValorUnit.TextoSimples();
        if (papel != Qt::DisplayRole && papel != Qt::EditRole)
            return {};
        switch (i.column()) {
        case ColQtd: return Texto::FormatFloat(QStringLiteral("#,##0.00#"), l.dQtd);
        case ColUnid: return l.sUnid;
        case ColCodigo: return l.sCodigo;
        case ColDescricao: return l.sDescricao;
        case ColValorUnit: return l.dValorUnit.Texto();
        case ColTotal: return l.dValorTot.Texto();
        }
        return {};
    }

    bool setData(const QModelIndex& i, const QVariant& valor, int papel) override
    {
        if (papel != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
            return false;
        return m_aba.postaCelula(i.row(), i.column() == ColQtd, valor.toString());
    }

private:
    TAbaInsumosOs& m_aba;
};

TAbaInsumosOs::TAbaInsumosOs(TDMPrincipal& principal, TOs& os, QWidget* pai)
    : QWidget(pai), m_p(principal), m_os(os), m_logica(std::make_unique<TInsumosOs>(principal, os))
{
    setObjectName(QStringLiteral("AbaInsumosOs"));
    bAltValorInsumo = m_p.TemAutorizacaoAcesso(239);
    bAltQtdInsumo = m_p.TemAutorizacaoAcesso(240);

    // The finder and the description dialog over the order window, dimmed while they are up.
    m_logica->AbrePesquisa = [this] { return abreLista(); };
    m_logica->PedeDescricao = [this](QString& sDescr) {
        const std::optional<QString> sInformada =
            Janelas::AbreEscolhaEsmaecido(QStringLiteral("TfrmInfoDescProd"), m_p, window()).Escolha<QString>();
        sDescr = sInformada.value_or(QString());
        return sInformada.has_value();
    };

    EdtPesqInsumo = cria<QLineEdit>(this, "EdtPesqInsumo");
    EdtPesqInsumo->setValidator(new TValidadorMaiusculas(EdtPesqInsumo));
    EdtPesqInsumo->setText(QStringLiteral("QTDE * CODIGO"));
    EdtPesqInsumo->installEventFilter(this);
    (btnIncluiInsumoAvulso = cria<QPushButton>(this, "btnIncluiInsumoAvulso"))->setText(s("Incluir Insumo Avulso"));
    btnIncluiInsumoAvulso->setAutoDefault(false);

    QryInsumosOS = new TModeloInsumosOs(*this);
    auto* grade = cria<TGradeInsumos>(this, "dbGridInsumos");
    grade->podeEditar = [this] {
        bool pode = false;
        TentaCadastro(m_p, [&] { pode = m_logica->PodeEditar(); });
        return pode;
    };
    grade->recusaNovaLinha = [this] { m_logica->RecusaNovaLinha(); };
    dbGridInsumos = grade;
    dbGridInsumos->setModel(QryInsumosOS);
    dbGridInsumos->setItemDelegateForColumn(ColQtd, new TDelegadoNumero(dbGridInsumos));
    dbGridInsumos->setItemDelegateForColumn(ColValorUnit, new TDelegadoNumero(dbGridInsumos));
    dbGridInsumos->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbGridInsumos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGridInsumos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    dbGridInsumos->verticalHeader()->hide();
    dbGridInsumos->horizontalHeader()->setSectionResizeMode(ColDescricao, QHeaderView::Stretch);
    dbGridInsumos->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupInsumos = new QMenu(this);
    PopupInsumos->setObjectName(QStringLiteral("PopupInsumos"));
    const auto item = [this](const char* nome, const char* texto) {
        QAction* a = PopupInsumos->addAction(s(texto));
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    Alterarquantidade1 = item("Alterarquantidade1", "Alterar Quantidade");
    AlterarValorunitrio1 = item("AlterarValorunitrio1", "Alterar Valor unitário");
    Apagarinsumo1 = item("Apagarinsumo1", "Apagar Insumo");

    LblTotInsumos = cria<QLabel>(this, "LblTotInsumos");
    LblTotInsumos->setText(s("Total Insumos:"));
    LblValTotInsumos = cria<QLabel>(this, "LblValTotInsumos");
    LblValTotInsumos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblValTotInsumos->setText(Texto::FormatFloat(QStringLiteral("#,##0.00"), 0));

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(s("Pesquisar:"), this));
    topo->addWidget(EdtPesqInsumo, 1);
    topo->addWidget(btnIncluiInsumoAvulso);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(LblTotInsumos);
    rodape->addWidget(LblValTotInsumos);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(dbGridInsumos, 1);
    raiz->addLayout(rodape);

    connect(EdtPesqInsumo, &QLineEdit::returnPressed, this, &TAbaInsumosOs::PesquisaInsumo);
    connect(btnIncluiInsumoAvulso, &QPushButton::clicked, this, &TAbaInsumosOs::btnIncluiInsumoAvulsoClick);
    connect(Alterarquantidade1, &QAction::triggered, this, &TAbaInsumosOs::Alterarquantidade1Click);
    connect(AlterarValorunitrio1, &QAction::triggered, this, &TAbaInsumosOs::AlterarValorunitrio1Click);
    connect(Apagarinsumo1, &QAction::triggered, this, &TAbaInsumosOs::Apagarinsumo1Click);
    connect(dbGridInsumos, &QWidget::customContextMenuRequested, this, &TAbaInsumosOs::dbGridInsumosContextPopup);
}

TAbaInsumosOs::~TAbaInsumosOs() = default;

void TAbaInsumosOs::Recarrega()
{
    const int atual = dbGridInsumos->currentIndex().row();
    QList<TInsumosOs::TLinha> linhas;
    TCentavos total;
    if (TentaCadastro(m_p, [&] {
            linhas = m_logica->Linhas();
            if (m_os.TemOS())
                total = m_logica->Total();
        })) {
        QryInsumosOS->Define(std::move(linhas));
    } else {
        QryInsumosOS->Define({});
    }
    LblValTotInsumos->setText(total.Texto());
    if (QryInsumosOS->rowCount() > 0 && !dbGridInsumos->currentIndex().isValid())
        dbGridInsumos->setCurrentIndex(QryInsumosOS->index(qBound(0, atual, QryInsumosOS->rowCount() - 1), ColQtd));
}

void TAbaInsumosOs::FocaPesquisa()
{
    EdtPesqInsumo->setFocus(Qt::OtherFocusReason);
    EdtPesqInsumo->selectAll();
}

void TAbaInsumosOs::PesquisaGeral()
{
    bool feito = false;
    TentaCadastro(m_p, [&] { feito = m_logica->PesquisaGeral(); });
    if (!feito) {
        emit pedeFocoNumero();
        return;
    }
    mudou();
}

bool TAbaInsumosOs::SaiDaGrade()
{
    m_bRecusou = false;
    static_cast<TGradeInsumos*>(dbGridInsumos)->PostaAberta();
    return !m_bRecusou;
}

void TAbaInsumosOs::PesquisaInsumo()
{
    const QString texto = EdtPesqInsumo->text();
    auto r = TInsumosOs::TPesquisa::Parada;
    TentaCadastro(m_p, [&] { r = m_logica->PesquisaInsumo(texto); });
    switch (r) {
    case TInsumosOs::TPesquisa::Parada:
        // Nothing typed stops quietly; a refused guard sends the user to the order number.
        if (!texto.trimmed().isEmpty())
            emit pedeFocoNumero();
        break;
    case TInsumosOs::TPesquisa::Recusada:
        FocaPesquisa();
        break;
    case TInsumosOs::TPesquisa::Nenhum:
        break;
    case TInsumosOs::TPesquisa::Incluido:
        mudou();
        FocaPesquisa();
        break;
    case TInsumosOs::TPesquisa::Lista:
        mudou();
        break;
    }
}

void TAbaInsumosOs::btnIncluiInsumoAvulsoClick()
{
    executa([this] { return m_logica->btnIncluiInsumoAvulsoClick(); });
}

void TAbaInsumosOs::Alterarquantidade1Click()
{
    executa([this] { return m_logica->Alterarquantidade1Click(chaveAtual()); });
}

void TAbaInsumosOs::AlterarValorunitrio1Click()
{
    executa([this] { return m_logica->AlterarValorunitrio1Click(chaveAtual()); });
}

void TAbaInsumosOs::Apagarinsumo1Click()
{
    executa([this] { return m_logica->Apagarinsumo1Click(chaveAtual()); });
}

void TAbaInsumosOs::executa(const std::function<bool()>& acao)
{
    bool mudouLinhas = false;
    TentaCadastro(m_p, [&] { mudouLinhas = acao(); });
    if (mudouLinhas)
        mudou();
}

void TAbaInsumosOs::dbGridInsumosContextPopup(const QPoint& pos)
{
    PopupInsumos->popup(dbGridInsumos->viewport()->mapToGlobal(pos));
}

bool TAbaInsumosOs::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtPesqInsumo) {
        if (e->type() == QEvent::FocusIn) {
            // Focus coming back after a dialog or a popup is no entry: its question would come again.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
                bool entra = true;
                TentaCadastro(m_p, [&] { entra = m_logica->EntraPesquisa(); });
                if (!entra)
                    QTimer::singleShot(0, this, [this] { emit pedeFocoNumero(); });
                else
                    QTimer::singleShot(0, EdtPesqInsumo, [this] { EdtPesqInsumo->selectAll(); });
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            EdtPesqInsumo->selectAll();
        }
    }
    return QWidget::eventFilter(o, e);
}

bool TAbaInsumosOs::postaCelula(int iLinha, bool bQtd, const QString& sTexto)
{
    if (iLinha < 0 || iLinha >= QryInsumosOS->linhas.size())
        return false;
    const TInsumosOs::TLinha l = QryInsumosOS->linhas.at(iLinha);
    // A cell emptied or left without a number keeps its stored value.
    double dValor = 0;
    if (sTexto.trimmed().isEmpty() || !TEditValor::Converte(sTexto.trimmed(), dValor)) {
        m_bRecusou = true;
        return false;
    }
    bool postou = false;
    TentaCadastro(m_p, [&] {
        postou = m_logica->PostaEdicao(l.iCodInsumo, bQtd ? dValor : l.dQtd, bQtd ? l.dValorUnit.Reais() : dValor);
    });
    if (!postou) {
        // Refused (the order closed meanwhile, the row gone at another station): the stored
        // rows are shown again, so the grid never shows a value that was not kept.
        m_bRecusou = true;
        QTimer::singleShot(0, this, [this] { Recarrega(); });
        return false;
    }
    // The same rows are shown again at once; rows another station added or took away rebuild
    // the model, which waits until the view has closed its editor.
    int linhas = -1;
    TentaCadastro(m_p, [&] { linhas = int(m_logica->Linhas().size()); });
    if (linhas == QryInsumosOS->rowCount())
        mudou();
    else
        QTimer::singleShot(0, this, [this] { mudou(); });
    return true;
}

int TAbaInsumosOs::chaveAtual() const
{
    const int linha = dbGridInsumos->currentIndex().row();
    return linha >= 0 && linha < QryInsumosOS->linhas.size() ? QryInsumosOS->linhas.at(linha).iCodInsumo : 0;
}

void TAbaInsumosOs::mudou()
{
    Recarrega();
    emit alterou();
}

Janelas::TResposta TAbaInsumosOs::abreLista()
{
    return Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmPesqInsumo"), m_p, window(), {{"bInclusao", true}, {"bLista", true}});
}
