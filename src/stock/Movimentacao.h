#pragma once
// "MOVIMENTAÇÃO DE PRODUTOS": for a period, the products that came in (TAB_ITE_NF) and went out
// (the exit view HIST_SAI_TOT), one row per product with its quantity and value, the totals, the
// details of one product and the two printed lists. It writes nothing. Amounts are summed in
// cents; every typed text is a bound pattern.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class TDMPrincipal;
class TRelatorio;

namespace Movimentacao {

inline const QString kTodos = QStringLiteral("TODOS");

enum class TNota { Todas, ComNota, SemNota };
enum class TSaida { Todas, OrdensServico, Vendas, Manuais, Devolucoes };
enum class TBase { Venda, Compra, Custo };

struct TFiltro {
    QDate inicio, termino;
    QString sGrupo = kTodos, sSubGrupo = kTodos, sFabricante = kTodos;
    QString sDescricao, sCodigos;
    bool bTem = true; // "Tem" (anywhere) or "Começa com"
    TNota nota = TNota::Todas;
    TSaida saida = TSaida::Todas;
    TBase base = TBase::Venda;
};

struct TLinha {
    int iCodEst = 0;
    double dQtd = 0;
    TCentavos total;      // the list's "Total R$"
    TCentavos totalCusto; // entries: the cost of the same rows, as the printed list shows it
    QString sUnidade, sDescricao, sCodLoja, sCodFab, sFabricante, sGrupo, sSubGrupo, sAplicacao, sLocal;
    TCentavos valorVenda;
    double dDisponivel = 0;
};

struct TLista {
    QList<TLinha> linhas;
    TCentavos total;
    double dQtd = 0;
};

TLista Entradas(TDMPrincipal& principal, const TFiltro& filtro);
TLista Saidas(TDMPrincipal& principal, const TFiltro& filtro);
// The suppliers of every entry row of the product in the period, whatever the invoice filter.
QStringList Fornecedores(TDMPrincipal& principal, int iCodEst, const TFiltro& filtro);
// One row per exit of the product under the exits filter, its date in the period: TIPO, NUMERO,
// QTDE, DATA, CLIENTE.
QList<QVariantMap> DetalhesSaida(TDMPrincipal& principal, int iCodEst, const TFiltro& filtro);

// The printed list (layouts "ImpRelatEnt" and "ImpRelatSai") over the list the window shows.
struct TOpcoesImpressao {
    bool bInfAdicionais = false; // "Qtd. Disponivel" and "Localização"
    bool bAplicacao = false;     // "Aplicação:" under each product
};
std::unique_ptr<TRelatorio> Relatorio(TDMPrincipal& principal, bool bEntradas, const TLista& lista, const TFiltro& filtro,
                                      const TOpcoesImpressao& opcoes);
// The two print modules Relatorio picks from: the entries' list and the exits'.
std::unique_ptr<TRelatorio> TFrmDMImpRelatEntrs(TDMPrincipal& principal, const TLista& lista, const TFiltro& filtro,
                                                const TOpcoesImpressao& opcoes);
std::unique_ptr<TRelatorio> TFrmDMImpRelatSai(TDMPrincipal& principal, const TLista& lista, const TFiltro& filtro,
                                              const TOpcoesImpressao& opcoes);
QString Titulo(bool bEntradas, const TFiltro& filtro);

} // namespace Movimentacao
