#include "reports/DadosRelatorio.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>

TDadosRelatorio TDadosRelatorio::DoModelo(QAbstractItemModel& modelo)
{
    TDadosRelatorio d;
    // A query model hands its rows over in pages; a report needs them all to paginate and total.
    while (modelo.canFetchMore(QModelIndex()))
        modelo.fetchMore(QModelIndex());
    const int colunas = modelo.columnCount();
    for (int c = 0; c < colunas; ++c)
        d.m_colunas << modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int linhas = modelo.rowCount();
    d.m_linhas.reserve(linhas);
    for (int r = 0; r < linhas; ++r) {
        QVariantList linha;
        linha.reserve(colunas);
        for (int c = 0; c < colunas; ++c) {
            const QModelIndex i = modelo.index(r, c);
            // The edit role keeps the value's own type (a date stays a date) where the model has one.
            QVariant v = modelo.data(i, Qt::EditRole);
            if (!v.isValid())
                v = modelo.data(i, Qt::DisplayRole);
            linha << v;
        }
        d.m_linhas << linha;
    }
    return d;
}

TDadosRelatorio TDadosRelatorio::DaConsulta(QSqlQuery& consulta)
{
    TDadosRelatorio d;
    const QSqlRecord rec = consulta.record();
    for (int c = 0; c < rec.count(); ++c)
        d.m_colunas << rec.fieldName(c);
    while (consulta.next()) {
        QVariantList linha;
        linha.reserve(rec.count());
        for (int c = 0; c < rec.count(); ++c)
            linha << consulta.value(c);
        d.m_linhas << linha;
    }
    return d;
}

QList<QVariantMap> TDadosRelatorio::MapasDaConsulta(QSqlQuery& consulta, bool bAparaTextos)
{
    // The names once, in the map's order: each row's map is then built by appending at its end
    // (no search per key), and no record is made per row.
    const QSqlRecord rec = consulta.record();
    QList<QPair<QString, int>> colunas;
    for (int i = 0; i < rec.count(); ++i)
        colunas << qMakePair(rec.fieldName(i), i);
    std::sort(colunas.begin(), colunas.end());
    // a name the query gives twice keeps its last column, as inserting each in turn did
    for (qsizetype k = colunas.size() - 1; k > 0; --k)
        if (colunas[k - 1].first == colunas[k].first)
            colunas.removeAt(k - 1);
    QList<QVariantMap> linhas;
    while (consulta.next()) {
        QVariantMap linha;
        for (const auto& [nome, i] : colunas) {
            const QVariant v = consulta.value(i);
            linha.insert(linha.cend(), nome, bAparaTextos && v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
        }
        linhas << linha;
    }
    return linhas;
}

TDadosRelatorio TDadosRelatorio::DasLinhas(const QList<QVariantMap>& linhas)
{
    TDadosRelatorio d;
    for (const QVariantMap& l : linhas)
        for (auto it = l.begin(); it != l.end(); ++it)
            if (d.Coluna(it.key()) < 0)
                d.m_colunas << it.key();
    for (const QVariantMap& l : linhas) {
        QVariantList linha(d.m_colunas.size());
        for (auto it = l.begin(); it != l.end(); ++it)
            linha[d.Coluna(it.key())] = it.value();
        d.m_linhas << linha;
    }
    return d;
}

int TDadosRelatorio::Coluna(const QString& nome) const
{
    for (int c = 0; c < m_colunas.size(); ++c)
        if (m_colunas.at(c).compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant TDadosRelatorio::Valor(qsizetype linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= m_colunas.size())
        return {};
    return m_linhas.at(linha).at(coluna);
}
