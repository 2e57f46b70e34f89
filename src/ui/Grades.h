#pragma once
// Column widths a grid starts with: every column at least as wide as its title, and one named
// column (the description, what the user reads) taking the room that is left, but never less
// than its title. Kept across the model's reloads, which rebuild the columns of a query model,
// and across a model set later in the grid's place.
#include <QHeaderView>
#include <QList>
#include <QPair>
#include <QString>

class QAbstractItemModel;
class QTableView;

void LarguraPelosTitulos(QTableView* grade, const QString& sColunaLarga = QString());
// What every grid gets when it is shown (ui/RegrasDeTela.h): LarguraPelosTitulos without a
// wide column for a grid that has none yet, and its widths again once its model is another.
void TitulosInteiros(QTableView* grade);
// A read-only list: whole rows selected one at a time, rows alternating with money green, no row
// numbers, the last column taking the room that is left. Named nome, over the model.
QTableView* CriaGradeLista(QWidget* pai, const char* nome, QAbstractItemModel* modelo);
// A list over a SELECT that shows some of its fields: those named, in that order and under those
// titles, and every other field hidden. Run again after each reload of the model.
void MostraCampos(QTableView* grade, const QList<QPair<const char*, const char*>>& campos);

// A grid header with a row of group titles over runs of its columns ("Tarifas" over "Boleto",
// "DOC" and "TED"); the columns outside a group take both rows for their own title. Set it on the
// grid with setHorizontalHeader before the columns' widths matter.
class TCabecalhoGrupos : public QHeaderView {
    Q_OBJECT
public:
    struct TGrupo {
        int iPrimeira; // the first column of the run
        int iColunas;  // how many
        QString sTitulo;
    };
    explicit TCabecalhoGrupos(const QList<TGrupo>& grupos, QWidget* pai = nullptr);
    const QList<TGrupo>& Grupos() const { return m_grupos; }
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* pintor, const QRect& area, int coluna) const override;

private:
    const TGrupo* grupoDe(int coluna) const;
    int alturaGrupo() const;
    QList<TGrupo> m_grupos;
};
