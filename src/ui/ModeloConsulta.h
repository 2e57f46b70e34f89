#pragma once
// A read-only grid model over one SELECT, read forward as the view scrolls: a short first step
// (about a screenful, so the engine stops looking for matches soon) and longer steps after it.
// It offers the part of QSqlQueryModel's interface the lists use (setQuery, query, lastError,
// record, header texts, clear, canFetchMore/fetchMore) and the same reset signals.
//
// QSqlQueryModel always asks for 255 rows at its first fetch; on a common word the engine then
// tests products until it has found all of them while the user sees about 25. The query is read
// only with next(), so a forward-only query (setForwardOnly(true) before exec) serves and keeps
// no second copy of the rows in the driver.
#include <QAbstractTableModel>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

class TModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloConsulta(QObject* parent = nullptr);

    // The rows read by setQuery, and by each fetchMore after it.
    static constexpr int kPrimeiroLote = 64;
    static constexpr int kLote = 256;
    int iPrimeiroLote = kPrimeiroLote;
    int iLote = kLote;

    // Takes an executed SELECT and reads its first step. A query that is not an active SELECT
    // leaves the model without rows and its error in lastError().
    void setQuery(QSqlQuery&& query);
    void setQuery(const QSqlQuery& query);
    const QSqlQuery& query() const { return m_query; }
    QSqlError lastError() const { return m_erro; }
    // The statement's fields (no values); with a row, that row's values (null outside the rows
    // read so far).
    QSqlRecord record() const { return m_campos; }
    QSqlRecord record(int row) const;
    // The column of a field of the statement, -1 when it has none.
    int Coluna(const QString& sCampo) const { return m_campos.indexOf(sCampo); }
    // The field of a row by name (null when there is no such row).
    QVariant Campo(int iLinha, const QString& sCampo) const
    {
        return iLinha < 0 || iLinha >= rowCount() ? QVariant() : record(iLinha).value(sCampo);
    }
    // No statement, no rows, no header texts.
    virtual void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The field's value for the display and edit roles; nothing for the others.
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    // A header text set by setHeaderData, else the field's name (horizontal); row numbers down.
    // The field's name is also the TFrmFuncoes::PapelCampo role, which grid layouts keep.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

private:
    QSqlQuery m_query;
    QSqlRecord m_campos;
    QSqlError m_erro;
    QVector<QVector<QVariant>> m_linhas;
    QHash<int, QHash<int, QVariant>> m_titulos; // by column, then role
    bool m_bFim = true;
    // Reads up to iMaximo more rows of the query into m_linhas' end (at the end, m_bFim).
    QVector<QVector<QVariant>> le(int iMaximo);
};
