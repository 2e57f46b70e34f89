#pragma once
// "ADICIONAR KIT": the kits by name with the items of the one selected. "Incluir KIT" (or a double
// click on the kit) hands every item, in the order of its kind, to the order window's kit
// operations after the question; a double click on an item hands that item alone, a catalogue
// item after its quantity was asked.
#include "core/Dinheiro.h"

#include <QDialog>
#include <QString>

#include <functional>

class TDMPrincipal;
class TKitsOs;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmAddKit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bOS MEMBER bOS)
    Q_PROPERTY(int iCodCtrVec MEMBER iCodCtrVec)
public:
    TFrmAddKit(TDMPrincipal& principal, QWidget* pai = nullptr);

    bool bOS = false;
    int iCodCtrVec = -1;
    TKitsOs* Destino = nullptr; // the order window's kit operations

    QLineEdit* EdtPesqVec = nullptr;
    QCheckBox* ChkFiltroAplicSimples = nullptr;
    QCheckBox* ChkAtuValKit = nullptr; // "Atualizar valores dos produtos cadastrados no estoque ao incluir na OS."
    QTableWidget* GrdKits = nullptr;
    QTableWidget* GrdItens = nullptr;
    QPushButton* BtnIncluirKit = nullptr;
    QPushButton* BtnIncluirItem = nullptr;
    QPushButton* BtnFechar = nullptr;

    void CarregaKits();
    void CarregaItens();
    // The whole kit selected, after "Deseja incluir o KIT selecionado?"; the window then closes.
    void IncluiKit();
    // The item selected, alone; the window stays open.
    void IncluiItem();

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct TItem {
        bool bProduto = true;
        int iCodEst = 0;
        QString sDescr;
        double dQtd = 0;
        TCentavos dValor;
    };
    TItem item(int linha) const;
    void entrega(const TItem& it, const QString& sQtd);

    TDMPrincipal& m_p;
};
