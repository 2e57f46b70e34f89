#pragma once
// The product and service grids of the NF-e window: a view of the document's lines in their
// order, with the situation column (SituTribICMS) and the line base (BcICMS) worked out from the
// row. The code and the description are typed in the grid itself (a line made from a source may
// come without a code); every other value is changed in the line's pages.
#include <QAbstractTableModel>
#include <QString>

#include <functional>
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
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

    // What a cell typed in the grid does: the row, the column and the text; true when the line
    // took it. The window sets it; without it the grid stays read-only.
    std::function<bool(int iLinha, const QString& sCampo, const QString& sTexto)> AoEditar;
    // The columns typed in the grid.
    static bool Editavel(const QString& sCampo);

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
