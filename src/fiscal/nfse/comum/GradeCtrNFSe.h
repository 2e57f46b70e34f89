#pragma once
// The NFS-e control lists' grid: a read-only view over the list's plain rows (TLinhasCtrNFSe).
// A cell's text is made only when the view asks for it, so a list of thousands of rows costs
// what a screenful of them shows, not an item per cell.
#include "fiscal/nfse/comum/CtrNFSe.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>

// A column of the grid: the field, its title, width in characters (0: the grid's), decimals (2:
// money, "#,##0.00" to the right) and, for a family that shows a field its own way, its text; a
// field shown as a check box, ticked when it holds sMarcada (null: a text).
struct TColunaGradeNFSe {
    QString sCampo, sTitulo;
    int iLargura = 0;
    int iDecimais = -1;
    std::function<QString(const QVariant&)> Texto = nullptr;
    QString sMarcada = QString();
};

class TModeloCtrNFSe : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloCtrNFSe(QObject* pai = nullptr) : QAbstractTableModel(pai) {}

    void DefineColunas(const QList<TColunaGradeNFSe>& colunas);
    const QList<TColunaGradeNFSe>& Colunas() const { return m_colunas; }
    // The rows shown (shared with the list's, not copied).
    void DefineLinhas(const TLinhasCtrNFSe& linhas);
    const TLinhasCtrNFSe& Linhas() const { return m_linhas; }
    // A cell's text as the grid shows it.
    QString Texto(int r, int c) const;
    // Whether a check box cell is ticked.
    bool Marcada(int r, int c) const;

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;

private:
    QList<TColunaGradeNFSe> m_colunas;
    TLinhasCtrNFSe m_linhas;
    QList<int> m_lugares; // each column's place in a row, -1 when the rows lack its field
    void achaLugares();
};

// The grid, with the few calls of a table of items the lists and their callers use.
class TGradeCtrNFSe : public QTableView {
    Q_OBJECT
public:
    explicit TGradeCtrNFSe(QWidget* pai = nullptr);

    TModeloCtrNFSe* Modelo() const { return m_modelo; }
    int rowCount() const { return m_modelo->rowCount(); }
    int columnCount() const { return m_modelo->columnCount(); }
    // The current row, -1 when none.
    int currentRow() const;
    void setCurrentCell(int r, int c);
    // A cell's text and a column's title, as shown.
    QString Texto(int r, int c) const { return m_modelo->Texto(r, c); }
    bool Marcada(int r, int c) const { return m_modelo->Marcada(r, c); }
    QString Titulo(int c) const;

signals:
    void linhaAtualMudou();

private:
    TModeloCtrNFSe* m_modelo;
};
