#pragma once
// The charts' series and the user's styling of them: a chart is drawn from its data (categories
// and one list of values per series) through the styles the "Configurações" dialog set (each
// series' style, colour, title, visibility and order), which the window keeps while it is open,
// so a chart rebuilt for another year or filter keeps them.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QChart;

namespace SeriesGrafico {

enum class TEstilo { Barra, Linha, Area, Pontos, Pizza };
// The dialog's names for the styles, in TEstilo's order.
QStringList NomesEstilos();

struct TSerie {
    QString sTitulo;
    QList<double> valores; // one per category
    TEstilo estilo = TEstilo::Barra;
    QColor cor;             // invalid: the chart theme's
    bool bRotulos = false;  // values written on the bars
};

struct TDados {
    QString sTitulo;
    QStringList categorias;
    QStringList rotulosFatias; // a pie's slice labels (the categories when empty)
    QList<TSerie> series;
};

// What the user changed, per series in the data's order, and the order they are drawn in.
struct TAjuste {
    QString sTitulo;
    TEstilo estilo = TEstilo::Barra;
    QColor cor;
    bool bVisivel = true;
};
class TEstilos {
public:
    // Takes each series' own look when the data's series are not the ones it knows.
    void Ajusta(const TDados& dados);
    int Quantos() const { return int(m_ajustes.size()); }
    // i is a position in the drawing order.
    const TAjuste& Ajuste(int i) const { return m_ajustes.at(m_ordem.at(i)); }
    void DefineTitulo(int i, const QString& sTitulo) { m_ajustes[m_ordem.at(i)].sTitulo = sTitulo; }
    void DefineEstilo(int i, TEstilo e) { m_ajustes[m_ordem.at(i)].estilo = e; }
    void DefineCor(int i, const QColor& cor) { m_ajustes[m_ordem.at(i)].cor = cor; }
    void DefineVisivel(int i, bool b) { m_ajustes[m_ordem.at(i)].bVisivel = b; }
    // Swaps the series at i with the one at i + delta (−1 up, +1 down); false at an end.
    bool Move(int i, int delta);
    // A pie draws one series only: offered when the chart has just one.
    bool AceitaPizza() const { return m_ajustes.size() == 1; }
    // The data with the styles applied: series in drawing order, hidden ones left out.
    TDados Aplica(const TDados& dados) const;

private:
    QStringList m_nomes; // the data's own titles this was made for
    QList<TAjuste> m_ajustes;
    QList<int> m_ordem;
};

// Draws the data on the chart, replacing its series and axes: the bar series together in one
// group (in their order), each other series on the same category and value axes; a pie alone.
void Monta(QChart& grafico, const TDados& dados);

} // namespace SeriesGrafico
