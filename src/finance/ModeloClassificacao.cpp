#include "finance/ModeloClassificacao.h"

#include "ui/Controles.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QStyledItemDelegate>

TModeloClassificacao::TModeloClassificacao(const QString& sTitulo, QObject* parent)
    : QAbstractTableModel(parent), m_titulo(sTitulo)
{
}

void TModeloClassificacao::DefineLinhas(const QList<TClassificacaoFin::TItem>& linhas)
{
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

void TModeloClassificacao::DefineTitulo(const QString& sTitulo)
{
    m_titulo = sTitulo;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

const TClassificacaoFin::TItem* TModeloClassificacao::Item(int linha) const
{
    return linha >= 0 && linha < m_linhas.size() ? &m_linhas.at(linha) : nullptr;
}

int TModeloClassificacao::LinhaDe(int iCodigo) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).iCodigo == iCodigo)
            return i;
    return -1;
}

int TModeloClassificacao::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_linhas.size();
}

int TModeloClassificacao::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : 1;
}

QVariant TModeloClassificacao::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    return m_linhas.at(indice.row()).sTexto;
}

bool TModeloClassificacao::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!indice.isValid() || indice.row() >= m_linhas.size() || papel != Qt::EditRole || !Renomeia)
        return false;
    bRecusou = false;
    TClassificacaoFin::TItem& item = m_linhas[indice.row()];
    // A cell left as it was posts nothing.
    if (valor.toString() == item.sTexto)
        return true;
    if (!Renomeia(item, valor.toString())) {
        bRecusou = true;
        return false;
    }
    item.sTexto = TClassificacaoFin::Normaliza(valor.toString());
    emit dataChanged(indice, indice);
    return true;
}

Qt::ItemFlags TModeloClassificacao::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Renomeia)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TModeloClassificacao::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && secao == 0 && papel == Qt::DisplayRole)
        return m_titulo;
    return QAbstractTableModel::headerData(secao, o, papel);
}

namespace {
// A cell's editor takes at most what the text column keeps.
class TDelegadoClassificacao : public QStyledItemDelegate {
public:
    TDelegadoClassificacao(const QSqlDatabase& db, const QString& sTabela, const QString& sCampo, QObject* pai)
        : QStyledItemDelegate(pai), m_db(db), m_tabela(sTabela), m_campo(sCampo)
    {
    }
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto* caixa = qobject_cast<QLineEdit*>(editor))
            LimitaPelaColuna(caixa, m_db, m_tabela, m_campo);
        return editor;
    }

private:
    QSqlDatabase m_db;
    QString m_tabela, m_campo;
};
} // namespace

TGradeClassificacao::TGradeClassificacao(QWidget* parent) : TGradeCadastro(parent)
{
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void TGradeClassificacao::LimitaPor(const QSqlDatabase& db, const QString& sTabela, const QString& sCampo)
{
    setItemDelegate(new TDelegadoClassificacao(db, sTabela, sCampo, this));
}

void TGradeClassificacao::DescartaEdicao()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    for (QWidget* w : viewport()->findChildren<QWidget*>())
        if (w->parentWidget() == viewport() && w->isVisible()) {
            closeEditor(w, QAbstractItemDelegate::RevertModelCache);
            return;
        }
}

bool TGradeClassificacao::edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento)
{
    const bool comeca = indice.isValid() && model() && state() != QAbstractItemView::EditingState &&
                        (gatilho == QAbstractItemView::AllEditTriggers || (editTriggers() & gatilho)) &&
                        (model()->flags(indice) & Qt::ItemIsEditable);
    if (comeca && PodeEditar && !PodeEditar(indice.row()))
        return false;
    return TGradeCadastro::edit(indice, gatilho, evento);
}
