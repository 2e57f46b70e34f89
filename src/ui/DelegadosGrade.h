#pragma once
// Cells of the register grids (FrmCadastro.h) that hold more than a plain text: a number shown by
// a picture ("#0.00"), a date typed in a date box, a value chosen from a list and shown by its
// text, and a text typed through a mask. They read the register's own value of the cell
// (TModeloCadastro::PapelValor), so a stored number is shown as a number and a number still being
// typed as typed.
#include <QList>
#include <QStyledItemDelegate>
#include <QVariant>

#include <functional>

// A number by a picture of Texto::FormatFloat; a typed text that reads as a number in the
// Brazilian form is shown so too, any other as typed. The cell is typed over as it is shown.
class TDelegadoNumeroGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDelegadoNumeroGrade(const QString& sFormato, QObject* pai);
    QString Mostra(const QVariant& valor) const;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    QString m_formato;
};

// A date as "dd/MM/yyyy", typed in a date box (TEditData).
class TDelegadoDataGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};

// One choice of a list: the value stored, its text in the list and in the cell (the list's when
// empty).
struct TItemEscolha {
    QVariant valor;
    QString sLista;
    QString sCelula;
};

// A value chosen from a drop-down list; the cell shows the item's text (a value outside the
// list as it is). The choice reaches the register as soon as it is made.
class TDelegadoEscolhaGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TDelegadoEscolhaGrade(QObject* pai) : QStyledItemDelegate(pai) {}
    void DefineItens(const QList<TItemEscolha>& itens) { m_itens = itens; }
    // Texts that are the values too (names chosen by name).
    void DefineTextos(const QStringList& textos);
    const QList<TItemEscolha>& Itens() const { return m_itens; }
    // What a choice does instead of setting the cell (a register's rule that goes with it).
    std::function<void(const QModelIndex& indice, const QVariant& valor)> AoEscolher;
    QString Mostra(const QVariant& valor) const;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    QList<TItemEscolha> m_itens;
};

// A flag shown as a check box, ticked while the cell holds sMarcado ("A", "S" ...), blanks
// around aside. It is shown only: the flag changes through the window's own commands.
class TDelegadoMarcaGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDelegadoMarcaGrade(const QString& sMarcado, QObject* pai) : QStyledItemDelegate(pai), m_marcado(sMarcado) {}
    bool Marcado(const QVariant& valor) const;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override { return false; }

private:
    QString m_marcado;
};

// A text typed through an input mask ("99.999.999/9999-99"), shown by `mostra` (as stored when
// none).
class TDelegadoMascaraGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDelegadoMascaraGrade(const QString& sMascara, std::function<QString(const QString&)> mostra, QObject* pai);
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    // Only the mask's own characters left is an empty cell.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    QString m_mascara;
    std::function<QString(const QString&)> m_mostra;
};
