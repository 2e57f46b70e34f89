#pragma once
// Small query helpers of the order-line classes: positional bound values, errors thrown as
// TErroBanco so a unit of work rolls back; and the correction guard that stops every change to
// what an order charges.
#include "database/ErroBanco.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include <functional>

class TDMPrincipal;
class TOs;

namespace SqlLinhasOs {

inline QSqlQuery Consulta(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    return q;
}

// The rows of a query as records. QIBASE's record() looks every scaled column up in the
// catalogue (a few milliseconds for a line of an order), so the layout is taken once for the
// query and each row's values are set into a copy of it by position.
class TLeitor {
public:
    explicit TLeitor(const QSqlQuery& q) : m_q(q), m_modelo(q.record()) {}
    const QSqlRecord& Modelo() const { return m_modelo; }
    // The current row, on the layout and extra fields (appended after the query's columns) of `modelo`.
    QSqlRecord Linha(QSqlRecord modelo) const
    {
        const int n = m_modelo.count();
        for (int i = 0; i < n; ++i)
            modelo.setValue(i, m_q.value(i));
        return modelo;
    }
    QSqlRecord Linha() const { return Linha(m_modelo); }

private:
    const QSqlQuery& m_q;
    QSqlRecord m_modelo;
};

inline QVariant Primeiro(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q = Consulta(db, sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

// One statement of two positional values run for each pair, prepared once.
inline void ExecutaLote(const QSqlDatabase& db, const QString& sql, const QList<QPair<int, double>>& valores)
{
    if (valores.isEmpty())
        return;
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (const auto& [chave, valor] : valores) {
        q.bindValue(0, valor);
        q.bindValue(1, chave);
        Executa(q);
    }
}

// Runs `trabalho` as one unit of work: committed when it answers true, rolled back when it answers
// false or the engine refuses a statement (told as "ERRO").
bool EmUnidade(TDMPrincipal& principal, const std::function<bool()>& trabalho);

// How a line search box ended, for the window to place the focus.
enum class TPesquisaLinha {
    Parada,   // a guard refused, or nothing typed
    Recusada, // "*" without a quantity: the box's tab shown and the box focused
    Nenhum,   // nothing found (notice given)
    Incluido, // one match, added
    Lista     // several: the finder's picks were added
};

// "QTDE * CODIGO" of a search box, upper-cased, once the order may change (PodeAlterar): the quantity before the first "*" (1 without
// one) and the "starts with" pattern of the text after it. Parada for a blank text, Recusada
// after its notice for a "*" with no quantity before it; Incluido when the search goes on.
TPesquisaLinha LePesquisa(TDMPrincipal& principal, TOs& os, const QString& sTexto, QString& sQtd, QString& sBusca, QString& sPadrao);

// TFrmOs.Corrigindo: true, after its notice, while the stored order is "CORRIGINDO".
bool Corrigindo(TDMPrincipal& principal, int iCodOs);
// An order is open, PodeAlterarOS lets it change and it is not in correction.
bool PodeAlterar(TDMPrincipal& principal, TOs& os);
// Entering a line grid or search box: true when the order is not blocked. Otherwise the
// unblocking question (Yes runs the order's block switch TOs::DesbloqueiaOS) and false, with the
// focus sent to the order number (TOs::sCampoFoco).
bool EntraBloqueada(TDMPrincipal& principal, TOs& os);

} // namespace SqlLinhasOs
