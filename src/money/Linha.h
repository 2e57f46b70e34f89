#pragma once
// The columns of one money row as a writer of money/ posts them: in the order they were given, a
// column given twice keeping its last value. Amounts go in as TCentavos and reach the column as
// TCentavos::ParaColuna gives them, so every writer stores the same cents the same way.
#include "core/Dinheiro.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class TLinhaDinheiro {
public:
    TLinhaDinheiro() = default;
    // A row given as a map (the order of its columns is then the map's).
    TLinhaDinheiro(const QVariantMap& colunas);
    TLinhaDinheiro(std::initializer_list<QPair<QString, QVariant>> colunas);
    // A row given as its columns in order (a register frame's edited columns).
    explicit TLinhaDinheiro(const QList<QPair<QString, QVariant>>& colunas);

    TLinhaDinheiro& Define(const QString& sColuna, const QVariant& valor);
    TLinhaDinheiro& Valor(const QString& sColuna, TCentavos valor) { return Define(sColuna, valor.ParaColuna()); }

    bool Tem(const QString& sColuna) const;
    // The value of the column; invalid when the row does not have it.
    QVariant Campo(const QString& sColuna) const;
    bool Vazia() const { return m_colunas.isEmpty(); }
    const QList<QPair<QString, QVariant>>& Colunas() const { return m_colunas; }

    // Whether every column's name is a plain identifier, so it may stand in a statement;
    // the first one that is not in *sRecusada.
    bool NomesValidos(QString* sRecusada = nullptr) const;
    // "A = ?, B = ?" of an UPDATE, the values appended to `valores` in the same order.
    QString Atribuicoes(QVariantList& valores) const;
    // "UPDATE sTabela SET A = ?, B = ? WHERE sOnde", the columns' values appended to `valores`
    // (the caller appends those of sOnde after them).
    QString Atualizacao(const QString& sTabela, const QString& sOnde, QVariantList& valores) const;
    // "INSERT INTO sTabela (sChave, A, B) VALUES (:CHAVE, :C0, :C1)" for a key-drawing insert
    // (TDMPrincipal::InsereIncrementa), each column's value in `valores` under its own name.
    QString Insercao(const QString& sTabela, const QString& sChave, QVariantMap& valores) const;

private:
    QList<QPair<QString, QVariant>> m_colunas;
};
