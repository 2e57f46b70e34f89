#include "taxes/FrmICMSInterPadrao.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/FrmCadastro.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmICMSInterPadrao);

namespace {

const QList<TIcmsInterPadrao::TOpcao>& icmsInterOpcoes(int coluna)
{
    return coluna == 1 ? TIcmsInterPadrao::Aliquotas() : TIcmsInterPadrao::Partilhas();
}

// A stored number as its list shows it; a number no list has as the number.
QString icmsInterTexto(int coluna, qint64 centesimos)
{
    for (const auto& o : icmsInterOpcoes(coluna))
        if (TCentavos::DeReais(o.iValor).Centavos() == centesimos)
            return o.sTexto;
    return Texto::FormatFloat(QStringLiteral("#0.##"), TCentavos::DeCentavos(centesimos).Reais());
}

// The two number columns are chosen from a list that shows a text and stores the number. The
// choice is handed over as soon as it is made, so it is stored at once.
class TDelegadoIcmsInter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& i) const override
    {
        auto* c = new QComboBox(pai);
        for (const auto& o : icmsInterOpcoes(i.column()))
            c->addItem(o.sTexto, o.iValor);
        auto* self = const_cast<TDelegadoIcmsInter*>(this);
        connect(c, &QComboBox::activated, c, [self, c] { emit self->commitData(c); });
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        c->setCurrentIndex(c->findText(i.data(Qt::DisplayRole).toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        if (c->currentIndex() >= 0)
            m->setData(i, c->currentData(), Qt::EditRole);
    }
};

} // namespace

TModeloIcmsInter::TModeloIcmsInter(TDMPrincipal& principal, TIcmsInterPadrao& inter, QObject* pai)
    : QAbstractTableModel(pai), m_p(principal), m_inter(inter)
{
}

int TModeloIcmsInter::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_inter.Linhas().size());
}

QVariant TModeloIcmsInter::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    const auto& l = m_inter.Linhas().at(i.row());
    if (i.column() == 0)
        return l.sUF;
    return icmsInterTexto(i.column(), i.column() == 1 ? l.aliquota : l.partilha);
}

bool TModeloIcmsInter::setData(const QModelIndex& i, const QVariant& v, int papel)
{
    if (!i.isValid() || i.column() == 0 || papel != Qt::EditRole)
        return false;
    bool ok = false;
    const int valor = v.toInt(&ok);
    if (!ok)
        return false;
    bool gravou = false;
    try {
        gravou = i.column() == 1 ? m_inter.DefineAliquota(i.row(), valor) : m_inter.DefinePartilha(i.row(), valor);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    if (!gravou) {
        Recarrega();
        return false;
    }
    emit dataChanged(i, i);
    return true;
}

Qt::ItemFlags TModeloIcmsInter::flags(const QModelIndex& i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.column() > 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TModeloIcmsInter::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, o, papel);
    switch (secao) {
    case 0:
        return s("UF de\nDestino");
    case 1:
        return s("Aliquota\nInterestadual");
    default:
        return s("Percentual de\nPartilha");
    }
}

void TModeloIcmsInter::Recarrega()
{
    beginResetModel();
    endResetModel();
}

TFrmICMSInterPadrao::TFrmICMSInterPadrao(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_inter(principal)
{
    setObjectName(s("FrmICMSInterPadrao"));
    setWindowTitle(s("CADASTRO DE ICMS INTER. PADRÃO"));
    m_inter.Abre();
    auto* lay = new QVBoxLayout(this);
    DBGrid1 = new TGradeCadastro(this);
    DBGrid1->setObjectName(s("DBGrid1"));
    Modelo = new TModeloIcmsInter(m_p, m_inter, DBGrid1);
    DBGrid1->setModel(Modelo);
    DBGrid1->setItemDelegate(new TDelegadoIcmsInter(DBGrid1));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    lay->addWidget(DBGrid1);
    m_p.LigaPrevineFormHide(this);
    resize(460, 560);
}

void TFrmICMSInterPadrao::reject()
{
    // A choice still open in a list is stored on the way out, without a question.
    DBGrid1->ConfirmaEdicao();
    QDialog::reject();
}
