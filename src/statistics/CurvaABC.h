#pragma once
// "CURVA ABC": the products sold in a period ranked by sales value (the procedures CURVAABC and
// CLASSIFICACAO_ABC), group A closing with the product whose cumulative share is closest to A,
// B with the one closest to A + B, C with the last; the limits' checks and the rows shown.
#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

namespace CurvaABC {

// The checks of the three limits as typed, in order; an empty text when they pass. iCampo gets
// the edit to focus (0 A, 1 B, 2 C; -1 none).
QString ConfereLimites(const QString& sA, const QString& sB, const QString& sC, int* iCampo = nullptr);

struct TPonto {
    int iCodEst = 0;
    double dAcumulado = 0; // PERCENTUALACUM
};
// The key of the row closest to the cumulative limit, the earlier one on a tie; -1 without rows.
int Fronteira(const QList<TPonto>& curva, double dLimite);

struct TLinha {
    QString sClassificacao;
    double dPercentual = 0, dAcumulado = 0;
    QString sDescricao, sCodAut, sCodFor;
    double dQtdVendido = 0, dVenda = 0, dQtdEst = 0;
    int iOrdem = 0, iCodEst = 0;
};
struct TResultado {
    int iA = -1, iB = -1, iC = -1;
    QList<TLinha> linhas; // the classified products, "D" left out, in ranking order
};
TResultado Calcula(TDMPrincipal& principal, int iA, int iB, int iC, const QDate& de, const QDate& ate);

} // namespace CurvaABC
