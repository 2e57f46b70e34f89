/*
 * Shows the ICMS rates in a two-column grid on top of the generic grid register. The public
 * constructor creates the rules object and passes it to the private one, which gives its register
 * to the base class and then keeps the object. One delegate formats the rate for display and
 * typing, the other keeps the change time read-only. A deletion goes from the context menu through
 * BtnExcluirClick to the rules object.
 */
#include "products/FrmCadalq.h"

#include "ui/Cadastro.h"
#include "context/Janelas.h"
#include "core/Texto.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadalq);

namespace {
// The rate as "00.00"; a value still being typed is shown as typed.
class TDelegadoTaxa : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& v, const QLocale& l) const override
    {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? Texto::FormatFloat(QStringLiteral("00.00"), d) : QStyledItemDelegate::displayText(v, l);
    }
    // The stored rate is typed over as it is shown.
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        // The cast fails for an editor that is not a line edit, and the base class then fills it
        // in the usual way.
        if (auto* e = qobject_cast<QLineEdit*>(editor))
            e->setText(displayText(i.data(Qt::EditRole), QLocale()));
        else
            QStyledItemDelegate::setEditorData(editor, i);
    }
};

// The time of the last change, set by the register only.
class TDelegadoData : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& v, const QLocale& l) const override
    {
        // An empty or unreadable value gives an invalid date and is shown as it stands.
        // Milliseconds are read but not shown.
        const QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QStyledItemDelegate::displayText(v, l);
    }
    // With no editor returned, the view has nothing to open, so this column can't be typed in.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

TFrmCadastroGrade::TOpcoes opcoesAlq()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bNovoNaSetaAbaixo = true; // there is no "Novo": the grid appends
    return o;
}
} // namespace

TFrmCadalq::TFrmCadalq(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadalq(principal, std::make_unique<TCadAlq>(principal), parent)
{
}

// The base class is initialised before m_logica, so logica still owns the object when Cadastro()
// is called on it. The move comes after.
TFrmCadalq::TFrmCadalq(TDMPrincipal& principal, std::unique_ptr<TCadAlq> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(),
                        {{QStringLiteral("CM_VAL_ALQ"), QStringLiteral("Valor ICMS(%)")},
                         {QStringLiteral("CM_DAT_CAD"), QString::fromUtf8("Ultima atualização")}},
                        opcoesAlq(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadalq"));
    setWindowTitle(QString::fromUtf8("CADASTRO DE ALÍQUOTAS"));
    // Columns 0 and 1 follow the order of the field list given to the base class. The view doesn't
    // own its delegates; having Grade as parent is what deletes them.
    Grade->setItemDelegateForColumn(0, new TDelegadoTaxa(Grade));
    Grade->setItemDelegateForColumn(1, new TDelegadoData(Grade));
    // One button: the others of the frame are not part of this register.
    BtnNovo->hide();
    BtnCancelar->hide();
    BtnExcluir->hide();
    BtnSalvar->setText(QString::fromUtf8("&Salvar alterações"));
    LblInfo = new QLabel(QString::fromUtf8("     Para apagar uma alíquota, clique com o botão direito do mouse sobre a alíquota."), this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setWordWrap(true);
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout()))
        lay->insertWidget(0, LblInfo);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Excluiralquota1 = PopupMenu1->addAction(QString::fromUtf8("Excluir alíquota"));
    Excluiralquota1->setObjectName(QStringLiteral("Excluiralquota1"));
    connect(Excluiralquota1, &QAction::triggered, this, &TFrmCadalq::Excluiralquota1Click);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scrolling view reports this point in viewport coordinates, so it is mapped from the
    // viewport; mapping from Grade would shift the menu by the headers.
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });
    // Vazio() is asked only after a successful opening. The click handler works although its
    // button is hidden.
    if (Abre() && Cadastro().Vazio())
        BtnNovoClick();
}

void TFrmCadalq::BtnExcluirClick()
{
    // A cell still being edited is confirmed first, so the deletion doesn't run with an editor
    // open.
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Exclui(); });
}

void TFrmCadalq::Excluiralquota1Click()
{
    BtnExcluirClick();
}
