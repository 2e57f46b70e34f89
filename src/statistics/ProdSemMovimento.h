#pragma once
// "RELAÇÃO DE PRODUTOS SEM MOVIMENTAÇÃO": the products with neither a stock exit (HIST_SAI_TOT)
// nor a stock entry (TAB_ITE_NF) after a start date, under the window's filters. The start day
// itself does not count as after it. A null status is active, as in the product report. Every
// typed text and the date are bound parameters; the window (TFrmProdSemMovimento) gathers its
// controls into a TFiltro and keeps the sort of its titles in a TOrdem.
#include "statistics/RelatEst.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

namespace ProdSemMovimento {

enum class TEstoque { Disponivel, Todos, Zerado };

struct TFiltro {
    QString sDescricao;   // as typed
    bool bComeca = false; // "Começa com" rather than "Tem"
    int iFabricante = -1, iGrupo = -1, iSubGrupo = -1; // -1: "TODOS"; the subgroup counts only under a group
    TEstoque estoque = TEstoque::Todos;
    bool bInativos = false; // "Incluir inativos"
    QDate dataIni;          // "A partir de"
};

// The sort of the next load by the grid's columns: 0 QTDEST, 1 DESCRICAO, 2 CODLOJA, 3 CODFAB,
// 4 FABRICANTE, 5 GRUPO, 6 SUBGRUPO. The same column loaded twice in a row turns descending and
// stays so until another column is chosen.
struct TOrdem {
    int iOrdena = 1;
    int iOrdenaAnt = -1;
    // The order of this load; then remembered as the previous one.
    QString Proxima();
};

// The list's columns, the grid's first (kColunasGrade of them): QTDEST, DESCRICAO, CODFAB, CODLOJA,
// FABRICANTE, GRUPO, SUBGRUPO, then CODEST, STATUS, SAIDAS, ENTRADAS (the sums after the date,
// so 0 on every listed row).
inline constexpr int kColunasGrade = 7;
RelatEst::TConsulta Consulta(const TFiltro& f, const QString& sOrdem = {});
int Conta(TDMPrincipal& principal, const TFiltro& f);
QList<int> Chaves(TDMPrincipal& principal, const RelatEst::TConsulta& c);

// The lookup lists: "TODOS" (-1) first.
struct TItem {
    int iCod = -1;
    QString sNome;
};
inline const QString kTodos = QStringLiteral("TODOS");
QList<TItem> Fabricantes(TDMPrincipal& principal);
QList<TItem> Grupos(TDMPrincipal& principal);
QList<TItem> SubGrupos(TDMPrincipal& principal, int iGrupo);

} // namespace ProdSemMovimento
