#pragma once
// "GERAR PEDIDO": a generation run (GeraPedido::TGeracao) over the products handed in sCodProdSel:
// the quantity and unit to order, one order per supplier, and the run's end by "Concluir lista"
// (iCodPedidosCriados = the run's preparation key) or "Cancelar" (-1). It leaves only by those.
#include "ui/DialogoTrancado.h"

#include <QString>

#include <memory>

class QPushButton;
class QTableWidget;
class QTreeWidget;
class TDMPrincipal;
namespace GeraPedido {
class TGeracao;
}

class TFrmGeraPedidoProd : public TDialogoTrancado {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodVnd MEMBER iCodVnd)
    Q_PROPERTY(QString sCodProdSel MEMBER sCodProdSel)
    Q_PROPERTY(int iNumeroOrigem MEMBER iNumeroOrigem)
    Q_PROPERTY(int iCodPedidosCriados MEMBER iCodPedidosCriados)
public:
    TFrmGeraPedidoProd(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmGeraPedidoProd() override;

    int iCodOs = -1;
    int iCodVnd = -1;
    QString sCodProdSel;
    int iNumeroOrigem = 0;
    int iCodPedidosCriados = -1;
    int iCodPedido = 0;

    QTableWidget* GridItens = nullptr;
    // Each supplier a row that expands to the products of the run it supplies.
    QTreeWidget* GridFornec = nullptr;
    QTableWidget* GridPedidos = nullptr;
    QPushButton* BtnMarcaDesmarca = nullptr;
    QPushButton* cxButton2 = nullptr; // "Preencher qtde. a pedir com..."
    QPushButton* cxButton4 = nullptr; // "Criar Pedido" for the supplier of the grid
    QPushButton* cxButton8 = nullptr; // "Criar Pedido" with the marked ones
    QPushButton* cxButton5 = nullptr; // "Apagar Pedido"
    QPushButton* cxButton1 = nullptr; // "Concluir lista"
    QPushButton* cxButton3 = nullptr; // "Cancelar"

public slots:
    void cxButton4Click();
    void cxButton8Click();
    void cxButton5Click();
    void cxButton1Click();
    void cxButton3Click();
    void PreencheQtd(bool bMaximo);
    void BtnMarcaDesmarcaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void AvisaSaida() override;

private:
    void carrega();
    QList<int> marcados() const;
    void cria(int iCodFor, const QString& sFornec, bool bSoDoFornecedor);

    TDMPrincipal& m_p;
    std::unique_ptr<GeraPedido::TGeracao> m_geracao;
    bool m_mostrada = false;
    bool m_carregando = false;
};
