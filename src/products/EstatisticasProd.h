#pragma once
// What the product register's side shows of a product's movement: the quantity that left it per
// month of a year (tab "ESTATÍSTICAS", from HIST_SAI_TOT: every kind of stock exit) and the
// entries expected from purchase orders ("Previsão de entrada<clique>").
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

struct TSaidaMes {
    int iMes = 0;      // MESRET, 1 to 12
    QString sMes;      // MES: "JAN" ... "DEZ"
    double dQtd = 0;   // QUANTIDADE_VENDIDA
};

struct TPrevisaoEntrada {
    QDate data;
    double dQtd = 0;
    QString sFornecedor; // read, not shown
};

namespace EstatisticasProd {

// The year list: 2000 up to the year after `iAnoAtual`.
QStringList Anos(int iAnoAtual);
// The year of the list's text; 2015 when it is no whole number.
int Ano(const QString& sTexto);
QString MesAbreviado(int iMes);
// The product's exits in that year, summed by month, in month order; months without exits give
// no row.
QList<TSaidaMes> SaidasPorMes(TDMPrincipal& principal, int iCodEst, int iAno);
inline QString TituloInicial() { return QString::fromUtf8("QUANTIDADE VENDIDA POR MÊS/ANO"); }
inline QString Titulo(const QString& sAno) { return QString::fromUtf8("QUANTIDADE VENDIDA POR MÊS NO ANO DE ") + sAno; }

// The purchase-order items of the product whose order has an expected date, earliest first.
QList<TPrevisaoEntrada> PrevisoesEntrada(TDMPrincipal& principal, int iCodEst);
// The notice of the label "Previsão de entrada<clique>": the list, or empty when there is none.
QString TextoPrevisao(const QList<TPrevisaoEntrada>& previsoes);

} // namespace EstatisticasProd
