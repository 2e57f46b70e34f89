#pragma once
// The financial charts (TFrmGrafFinanceiro) over the settled finance entries (TAB_CONTAS,
// "PAGO") of a year or part of it: month sums of a group of account types, whose own sum is the
// title's total, the share of each type, and the year's receipts, expenses and balance by month
// for the print (TFrmDMImpEstatRecDesp).
#include "core/Dinheiro.h"

#include <QList>
#include <QString>

#include <array>

class TDMPrincipal;

namespace GrafFinanceiro {

enum class TGrupo { Entradas, Saidas, Receitas, Despesas };
// The period lists: 0 "Todos", 1 "1 Semestre", 2 "2 Semestre", 3 to 14 "Janeiro" to "Dezembro".
QStringList Periodos();

struct TMes {
    int iMes = 0;
    QString sMes;
    TCentavos total;
};
struct TSerie {
    QList<TMes> meses; // only the months with entries
    TCentavos total;
};
TSerie Serie(TDMPrincipal& principal, TGrupo grupo, int iAno, int iPeriodo);

struct TFatia {
    int iTipo = 0;
    QString sRotulo; // empty for the transfer types
    TCentavos total;
};
QList<TFatia> PorTipo(TDMPrincipal& principal, int iAno, int iPeriodo);

QString TituloEntrXSai(TCentavos entradas, TCentavos saidas);
QString TituloRecXDesp(TCentavos receitas, TCentavos despesas);

// The year's receipts (type 1) and expenses (types 2 to 5) by month, 0 for a month without any.
struct TMesTabela {
    TCentavos receitas, despesas;
};
std::array<TMesTabela, 12> Tabela(TDMPrincipal& principal, int iAno);

} // namespace GrafFinanceiro
