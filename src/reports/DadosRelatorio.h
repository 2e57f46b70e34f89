#pragma once
// The rows a report prints: named columns and their values, read once from a model, a query or a
// list of rows. Column names are compared without regard to case (Firebird gives them in capitals).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QAbstractItemModel;
class QSqlQuery;

class TDadosRelatorio {
public:
    TDadosRelatorio() = default;
    // Every row of the model (all of it fetched), the columns named by its horizontal headers.
    static TDadosRelatorio DoModelo(QAbstractItemModel& modelo);
    // Every row the executed query still has to give, the columns named by its record.
    static TDadosRelatorio DaConsulta(QSqlQuery& consulta);
    // Rows as name/value maps; a name missing from a row is a null value there.
    static TDadosRelatorio DasLinhas(const QList<QVariantMap>& linhas);
    // Every row the executed query still has to give as a name/value map, for a module that adds
    // its own columns before DasLinhas; bAparaTextos trims the text values (CHAR columns pad).
    static QList<QVariantMap> MapasDaConsulta(QSqlQuery& consulta, bool bAparaTextos = false);

    const QStringList& Colunas() const { return m_colunas; }
    qsizetype Linhas() const { return m_linhas.size(); }
    // The column's index, -1 when there is no such column.
    int Coluna(const QString& nome) const;
    QVariant Valor(qsizetype linha, int coluna) const;
    QVariant Valor(qsizetype linha, const QString& nome) const { return Valor(linha, Coluna(nome)); }

private:
    QStringList m_colunas;
    QList<QVariantList> m_linhas;
};
