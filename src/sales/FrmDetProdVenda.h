#pragma once
// "DETALHAR PRODUTOS DA VENDA/ORÇAMENTO": the lines of sale or quote iCodVnd with their purchase
// data (TDetProdVenda). The invoice number and purchase value are typed in the grid; a key on the
// column "Fornecedor" or "Definir Fornecedor" opens the supplier picker.
#include "sales/DetProdVenda.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmDetProdVenda : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodVnd MEMBER iCodVnd)
public:
    explicit TFrmDetProdVenda(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmDetProdVenda() override;

    int iCodVnd = -1;

    QTableWidget* GrdProdutos = nullptr;
    QPushButton* BtnDefinirFornecedor = nullptr;
    QPushButton* BtnRemoverFornecedor = nullptr;

    void Carrega();
    void BtnDefinirFornecedorClick();
    void BtnRemoverFornecedorClick();
    TDetProdVenda* Logica() { return m_logica.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int linhaAtual() const;
    void celulaEditada(int linha, int coluna);

    TDMPrincipal& m_p;
    std::unique_ptr<TDetProdVenda> m_logica;
    bool m_carregando = false;
};
