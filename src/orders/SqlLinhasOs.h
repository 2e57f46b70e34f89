#pragma once
// Small query helpers of the order-line classes: positional bound values, errors thrown as
// TErroBanco so a unit of work rolls back; and the correction guard that stops every change to
// what an order charges.
#include "core/Dinheiro.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <functional>

class TDMPrincipal;
class TOs;

namespace SqlLinhasOs {

using Sql::Consulta;

// Whole rows of one table, read again and again by a window (the order, a line, a product): the
// first reading takes the table's columns with "*" and keeps their layout, the later ones name
// those columns and set the values into a copy of it, so the catalogue is looked up once (a
// wide row's record() costs 2 to 8 ms). A column added to the table meanwhile is read by the
// next window. sSql holds %1 where the columns go ("SELECT FIRST 1 %1 FROM TAB_X P WHERE ...");
// sApelido is the table's alias there, and nExtras the columns the statement adds after them.
class TLeituraTabela {
public:
    explicit TLeituraTabela(const QString& sApelido = {}, int nExtras = 0)
        : m_prefixo(sApelido.isEmpty() ? QString() : sApelido + QLatin1Char('.')), m_nExtras(nExtras)
    {
    }
    QSqlQuery Consulta(const QSqlDatabase& db, const QString& sSql, const QVariantList& valores = {})
    {
        const bool primeira = m_colunas.isEmpty();
        QSqlQuery q = SqlLinhasOs::Consulta(db, sSql.arg(primeira ? m_prefixo + QLatin1Char('*') : m_colunas), valores);
        if (primeira) {
            m_modelo = q.record();
            // Named unquoted, so the text means the same in either SQL dialect; a table with a
            // name that is no plain identifier is read with "*" and its layout every time.
            static const QRegularExpression simples(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
            QStringList nomes;
            for (int i = 0; i < m_modelo.count() - m_nExtras; ++i) {
                const QString nome = m_modelo.fieldName(i);
                if (!simples.match(nome).hasMatch())
                    return q;
                nomes << m_prefixo + nome;
            }
            m_colunas = nomes.join(QStringLiteral(", "));
        }
        return q;
    }
    // The current row of a query made by Consulta, on the layout and extra fields (appended after
    // the statement's columns) of `modelo`.
    QSqlRecord Linha(const QSqlQuery& q, QSqlRecord modelo) const
    {
        const int n = m_modelo.count();
        for (int i = 0; i < n; ++i)
            modelo.setValue(i, q.value(i));
        return modelo;
    }
    QSqlRecord Linha(const QSqlQuery& q) const { return Linha(q, m_modelo); }
    // The first row of the statement, empty when there is none.
    QSqlRecord Primeira(const QSqlDatabase& db, const QString& sSql, const QVariantList& valores = {})
    {
        QSqlQuery q = Consulta(db, sSql, valores);
        return q.next() ? Linha(q) : QSqlRecord();
    }
    const QSqlRecord& Modelo() const { return m_modelo; }

private:
    QString m_prefixo;
    int m_nExtras = 0;
    QSqlRecord m_modelo;
    QString m_colunas;
};

using Sql::Primeiro;

// Whether a product quantity keeps to the decimals of the column that stores it (three for an
// order's part line): one past them would be cut there while the line's total was worked out from
// the figure typed. A column the catalogue does not give is taken as two decimals.
inline bool QtdCabeNaColuna(const QSqlDatabase& db, const QString& sTabela, const QString& sColuna, double dQtd)
{
    const std::optional<Colunas::TColuna> c = Colunas::Coluna(db, sTabela, sColuna);
    const int escala = c && c->tipo == Colunas::TTipo::Decimal ? c->iEscala : 2;
    qint64 n = 0;
    if (!std::isfinite(dQtd) || !Colunas::Escalado(dQtd, escala, n))
        return false;
    return std::fabs(static_cast<double>(n) / std::pow(10.0, escala) - dQtd) <= 1e-9 * std::max(1.0, std::fabs(dQtd));
}

// One statement of two positional values run for each pair, prepared once.
inline void ExecutaLote(const QSqlDatabase& db, const QString& sql, const QList<QPair<int, TCentavos>>& valores)
{
    if (valores.isEmpty())
        return;
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (const auto& [chave, valor] : valores) {
        q.bindValue(0, valor.ParaColuna());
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
// The order's stored product and service lines counted again into TOs::iQtdProdOS and
// iQtdSvOS, which the next new line is compared with.
void ContaLinhas(TDMPrincipal& principal, TOs& os);
// An order is open, PodeAlterarOS lets it change and it is not in correction.
bool PodeAlterar(TDMPrincipal& principal, TOs& os);
// Entering a line grid or search box: true when the order is not blocked. Otherwise the
// unblocking question (Yes runs the order's block switch TOs::DesbloqueiaOS) and false, with the
// focus sent to the order number (TOs::sCampoFoco).
bool EntraBloqueada(TDMPrincipal& principal, TOs& os);

} // namespace SqlLinhasOs
