#include "reports/DadosRelatorio.h"

#include <QAbstractItemModel>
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
    QList<QVariantMap> linhas;
    while (consulta.next()) {
        const QSqlRecord rec = consulta.record();
        QVariantMap linha;
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = rec.value(i);
            linha.insert(rec.fieldName(i), bAparaTextos && v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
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
