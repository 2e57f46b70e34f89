#pragma once
// "INCLUIR PRODUTOS NO PEDIDO": the product search of the order editor, with its stock filters.
// Every typed text is a bound value; the sort column is one of a fixed list.
#include <QList>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

struct TFiltroInclusao {
    enum class TEstoque { Todos, Disponivel, Acabando, EmFalta };
    TEstoque estoque = TEstoque::Todos;
    bool bUsaDisponivel = false;  // "Usar informação do campo: QTDE. DISPONÍVEL"
    QString sPesquisa;            // "Pesquisar", used as typed
    bool bTem = false;            // "Tem" instead of "Inicia com"
    bool bInativos = false;       // "Incluir inativos"
    bool bSoComMinimo = false;    // only products with a minimum above 0
    QString sAplicacao;
    int iCodFab = 0;              // 0: every maker
    int iCodGrp = 0;              // 0: every group
    int iCodSub = 0;              // 0: every subgroup of the group
    int iCodFor = 0;              // 0: every supplier
    int iOrdem = 0;               // index into Ordens()
};

namespace IncluiProdPedido {
// "Ordenar por"'s entries, in the list's order.
QStringList Ordens();
// The products the filter lists, with the maker's, group's and subgroup's names.
QList<QVariantMap> Consulta(TDMPrincipal& dm, const TFiltroInclusao& f);
} // namespace IncluiProdPedido
