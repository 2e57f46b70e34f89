#pragma once
// The product and service grids of the NF-e window: a read-only view of the document's lines in
// their order, with the situation column (SituTribICMS) and the line base (BcICMS) worked out from
// the row. A line is changed in its pages, never in the grid.
#include <QAbstractTableModel>
#include <QString>

#include <vector>

class TRegistroNFe;

class TModeloLinhasPrepNFe : public QAbstractTableModel {
    Q_OBJECT
public:
    TModeloLinhasPrepNFe(std::vector<TRegistroNFe>& linhas, bool bServico, QObject* parent = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    // The grid again from the lines (after they were read, added or recomputed).
    void Atualiza();
    // The column of a field of the grid ("SituTribICMS", "BcICMS", or a column of the table).
    int Coluna(const QString& sCampo) const;

    struct TColunaGrade {
        QString sTitulo;
        QString sCampo;
        int iCasas; // -1 text, else the decimals shown
    };

private:
    std::vector<TRegistroNFe>& m_linhas;
    std::vector<TColunaGrade> m_colunas;
};
