#pragma once
// The one-column lists of the finance classification windows: the rows of a TClassificacaoFin
// list as a table model, and the grid over it. In a register the text is typed over in place:
// the cell is posted by Renomeia when it is left or Enter is pressed; a system row refuses the
// edit before it starts (the notice of PodeAlterar). A refused post leaves the stored text shown.
#include "finance/ClassificacaoFin.h"
#include "ui/FrmCadastro.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>

#include <functional>

class TModeloClassificacao : public QAbstractTableModel {
    Q_OBJECT
public:
    TModeloClassificacao(const QString& sTitulo, QObject* parent = nullptr);

    void DefineLinhas(const QList<TClassificacaoFin::TItem>& linhas);
    void DefineTitulo(const QString& sTitulo);
    const QList<TClassificacaoFin::TItem>& Linhas() const { return m_linhas; }
    const TClassificacaoFin::TItem* Item(int linha) const;
    int LinhaDe(int iCodigo) const; // -1 when the key is not listed

    // Set in a register: posts a typed text (true when it was stored).
    std::function<bool(const TClassificacaoFin::TItem& item, const QString& sTexto)> Renomeia;
    bool bRecusou = false; // the last typed text was refused

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

private:
    QString m_titulo;
    QList<TClassificacaoFin::TItem> m_linhas;
};

// The grid of a list; in a register its cells take at most what the text column keeps.
class TGradeClassificacao : public TGradeCadastro {
    Q_OBJECT
public:
    explicit TGradeClassificacao(QWidget* parent = nullptr);
    using TGradeCadastro::edit;
    // Set in a register: whether the row may be typed over (false after its notice).
    std::function<bool(int linha)> PodeEditar;
    // The text column the cells' editors are limited by.
    void LimitaPor(const QSqlDatabase& db, const QString& sTabela, const QString& sCampo);
    // Whether a cell is being typed.
    bool Editando() const { return state() == QAbstractItemView::EditingState; }
    // The cell being typed is dropped.
    void DescartaEdicao();

protected:
    bool edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) override;
};
