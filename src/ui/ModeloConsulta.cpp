#include "ui/ModeloConsulta.h"

#include "ui/FrmFuncoes.h"

#include <utility>

TModeloConsulta::TModeloConsulta(QObject* parent) : QAbstractTableModel(parent) {}

void TModeloConsulta::setQuery(const QSqlQuery& query)
{
    // A copy shares the executed result; Qt 6 marks it deprecated only to steer to moves.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QSqlQuery copia(query);
    QT_WARNING_POP
    setQuery(std::move(copia));
}

void TModeloConsulta::setQuery(QSqlQuery&& query)
{
    beginResetModel();
    m_query = std::move(query);
    m_linhas.clear();
    m_erro = QSqlError();
    if (!m_query.isActive() || !m_query.isSelect()) {
        m_erro = m_query.lastError();
        m_campos = QSqlRecord();
        m_bFim = true;
    } else {
        m_campos = m_query.record();
        m_bFim = false;
        m_linhas = le(iPrimeiroLote);
    }
    endResetModel();
}

QVector<QVector<QVariant>> TModeloConsulta::le(int iMaximo)
{
    QVector<QVector<QVariant>> novas;
    const int colunas = m_campos.count();
    while (!m_bFim && novas.size() < qMax(iMaximo, 1)) {
        if (!m_query.next()) {
            m_bFim = true;
            if (m_query.lastError().isValid())
                m_erro = m_query.lastError();
            break;
        }
        QVector<QVariant> linha(colunas);
        for (int c = 0; c < colunas; ++c)
            linha[c] = m_query.value(c);
        novas.append(std::move(linha));
    }
    return novas;
}

bool TModeloConsulta::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_bFim;
}

void TModeloConsulta::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_bFim)
        return;
    QVector<QVector<QVariant>> novas = le(iLote);
    if (novas.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_linhas.size()), int(m_linhas.size() + novas.size() - 1));
    for (auto& linha : novas)
        m_linhas.append(std::move(linha));
    endInsertRows();
}

void TModeloConsulta::clear()
{
    beginResetModel();
    m_query = QSqlQuery();
    m_campos = QSqlRecord();
    m_erro = QSqlError();
    m_linhas.clear();
    m_titulos.clear();
    m_bFim = true;
    endResetModel();
}

QSqlRecord TModeloConsulta::record(int row) const
{
    QSqlRecord r = m_campos;
    if (row < 0 || row >= m_linhas.size())
        return r;
    const QVector<QVariant>& linha = m_linhas.at(row);
    for (int c = 0; c < r.count(); ++c)
        r.setValue(c, linha.at(c));
    return r;
}

int TModeloConsulta::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int TModeloConsulta::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_campos.count();
}

QVariant TModeloConsulta::data(const QModelIndex& item, int role) const
{
    if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (item.row() < 0 || item.row() >= m_linhas.size() || item.column() < 0 || item.column() >= m_campos.count())
        return {};
    return m_linhas.at(item.row()).at(item.column());
}

QVariant TModeloConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const QHash<int, QVariant> titulos = m_titulos.value(section);
        QVariant v = titulos.value(role);
        if (role == Qt::DisplayRole && !v.isValid())
            v = titulos.value(Qt::EditRole);
        if (v.isValid())
            return v;
        // The saved grid layouts know a column by its field, whatever its title says.
        if ((role == Qt::DisplayRole || role == TFrmFuncoes::PapelCampo) && section >= 0 && section < m_campos.count())
            return m_campos.fieldName(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TModeloConsulta::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return false;
    m_titulos[section][role] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}
