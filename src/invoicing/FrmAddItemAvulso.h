#pragma once
// "ADICIONAR ITEM AVULSO": the loose items with "Item" and "Valor" (whole rows), the group
// "PESQUISAR" with an upper-case search box (Enter lists the items containing it and goes to the
// grid), "Selecionar" (also a double click or Enter on the grid) and "Cadastro de Itens" (the
// register, after which the list is read again). The item chosen with its value is the window's
// choice (property escolha; TAddItemAvulso::Seleciona).
#include "invoicing/ItensAvulsos.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFrmAddItemAvulso : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmAddItemAvulso(TDMPrincipal& principal, QWidget* parent = nullptr);

    TAddItemAvulso& Logica() { return m_logica; }
    QVariant Escolha() const { return Janelas::Variante(m_logica.Escolha()); }
    QGroupBox* GrpPesquisar = nullptr;
    QLineEdit* EdtPesquisa = nullptr;
    QTableView* DbGrid1 = nullptr;
    QLabel* LblDica = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QPushButton* BtnCadastro = nullptr; // "Cadastro de Itens"

public slots:
    void FormShow();
    void EdtPesquisaEnter();
    void BtnSelecionarClick();
    void BtnCadastroClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carrega();
    TDMPrincipal& m_p;
    TAddItemAvulso m_logica;
    QStandardItemModel* m_modelo = nullptr;
};
