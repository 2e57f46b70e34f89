#pragma once
// "CONSULTA HIERÁRQUICA": the stock query by product group and subgroup, with the products
// running out or missing, a text search (bound) over the description and codes, and a sort.
#include <QString>
#include <QStringList>
#include <QVariantList>

class TDMPrincipal;

namespace ConsHie {

enum class TEstoque { Todos, Acabando, EmFalta };

struct TFiltro {
    TEstoque estoque = TEstoque::Todos;
    bool bBaseDisponivel = false; // "Acabando" on the available quantity instead of the stock
    QString sGrupo, sSubGrupo;    // descriptions; "Todos" or empty: no condition
    QString sPesquisa;
    bool bTem = false;  // "Tem" (anywhere) instead of "Inicia com"
    QString sOrdem;     // a caption of "Ordenar por"
};

inline const QString kTodos = QStringLiteral("Todos");
// The captions of "Ordenar por", in the list's order.
QStringList Ordens();
// The statement and its values: every column of the products that pass.
QString Comando(TDMPrincipal& principal, const TFiltro& filtro, QVariantList& valores);
// "Todos" and the group descriptions in alphabetical order; "Todos" and the subgroups of the
// group of that description (the first found).
QStringList Grupos(TDMPrincipal& principal);
QStringList SubGrupos(TDMPrincipal& principal, const QString& sGrupo);

} // namespace ConsHie
