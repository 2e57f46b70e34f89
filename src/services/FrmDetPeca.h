#pragma once
// "DETALHAMENTO DOS PRODUTOS UTILIZADOS": supplier, supplier invoice number and purchase value
// of the product lines of the order iCodOS (the open service order hands it over). Each line is
// stored, and committed, when the user leaves its cell, leaves the grid or closes the window.
#include "services/DetPeca.h"
#include "ui/FrmCadastro.h"

#include <QDialog>
#include <QStyledItemDelegate>

#include <memory>

class QGroupBox;
class QLabel;
class TDMPrincipal;

// The lines as the grid shows them: money with "#,##0.00", only the three purchase columns
// editable, products not in the register in blue and registered ones in green, on white.
class TModeloDetPeca : public TModeloCadastro {
    Q_OBJECT
public:
    TModeloDetPeca(TDetPeca& detalhe, QObject* parent = nullptr);
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QString Campo(const QModelIndex& indice) const;

private:
    TDetPeca& m_det;
};

// The editors of the three columns: the supplier picked from the register's list, the invoice
// number as text, the purchase value as a number.
class TDelegadoDetPeca : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDelegadoDetPeca(TDetPeca& detalhe, QObject* parent = nullptr) : QStyledItemDelegate(parent), m_det(detalhe) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

private:
    TDetPeca& m_det;
};

class TFrmDetPeca : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
public:
    TFrmDetPeca(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmDetPeca() override;

    int iCodOS = -1; // the open order's CM_COD_OS

    QGroupBox* GrpProdutos = nullptr;
    TGradeCadastro* GridPecas = nullptr;
    QLabel* ShpNaoCadastrados = nullptr;
    QLabel* ShpCadastrados = nullptr;
    QLabel* LblObs = nullptr;

    TDetPeca* Detalhe() { return m_det.get(); }

public slots:
    void GridPecasColExit();
    void reject() override; // Esc and the close box: the line typed is stored first

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool posta();
    void focoMudou(QWidget* antes, QWidget* agora);

    TDMPrincipal& m_p;
    std::unique_ptr<TDetPeca> m_det;
    TModeloDetPeca* m_modelo = nullptr;
    bool m_postando = false; // a notice of the post may take the focus meanwhile
};
