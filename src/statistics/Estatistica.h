#pragma once
// The month-by-month statistics of a year's service orders (TFrmEstatisticaOS) or counter sales
// (TFrmEstatisticasVnd): the status boxes and their rules, one selection whose months give the
// bars and whose sum gives the title's total, so that a bar and the total never disagree.
#include "core/Dinheiro.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class TDMPrincipal;

namespace Estatistica {

enum class TDoc { OS, Venda };

// The six status boxes, in their order, with the statuses they stand for.
inline constexpr int kStatus = 6;
QString Status(int i);  // "CAIXA", "EM ABERTO", "CARTEIRA", "FATURADA", "QUITADA", "CANCELADA"
QString Rotulo(int i);  // "No Caixa", "Em Aberto", "Em Carteira", "Faturadas", "Quitadas", "Canceladas"
QString Mes(int iMes);  // "JAN" ... "DEZ"

struct TFiltro {
    TDoc doc = TDoc::OS;
    int iAno = 0;
    bool bValor = false; // "Valor" rather than "Quantidade"
    bool bSaida = false; // orders: "Data de saída" rather than "Data de entrada"
    bool bTodas = true;
    std::array<bool, kStatus> status{true, true, true, true, true, true};
};

// A mouse-up on a status box, and on "Todas".
void AlternaStatus(TFiltro& f, int i);
void AlternaTodas(TFiltro& f);
// The check at the start of every rebuild: all six ticked ticks "Todas"; none ticked at all
// ticks everything again and returns true (the notice "Necessário selecionar alguma opção de
// filtro." is then due).
bool Normaliza(TFiltro& f);
// "Todas", or the ticked captions each followed by "; ".
QString TextoStatus(const TFiltro& f);

struct TMes {
    int iMes = 0;     // MESRET
    QString sMes;     // MES
    double dTotal = 0; // TOTAL: the count, or the value in reais
};
struct TResultado {
    QList<TMes> meses; // only the months with data, in order
    qint64 iQtd = 0;
    TCentavos valor;
    int iSemSaida = 0; // orders of the year without exit date (with "Data de saída")
};
TResultado Calcula(TDMPrincipal& principal, const TFiltro& f);
QString Titulo(const TFiltro& f, const TResultado& r);

} // namespace Estatistica
