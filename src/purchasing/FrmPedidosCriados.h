#pragma once
// "PEDIDOS CRIADOS": the orders a generation run made (iCodPedidos, the run's preparation key),
// their suppliers' e-mail address to correct, their items, and the outputs (TSaidasPedido).
#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;
class TSaidasPedido;

class TFrmPedidosCriados : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPedidos MEMBER iCodPedidos)
public:
    TFrmPedidosCriados(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmPedidosCriados() override;

    int iCodPedidos = -1;

    QTableWidget* GridPedidos = nullptr;
    QTableWidget* GridItens = nullptr;
    QLineEdit* EdtEmail = nullptr;
    QPushButton* BtnEmail = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* cxButton5 = nullptr; // "Editar"

    TSaidasPedido& Saidas() { return *m_saidas; }

public slots:
    void cxButton5Click();
    void GravaEmail();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega();
    void carregaItens();
    int selecionado() const;

    TDMPrincipal& m_p;
    std::unique_ptr<TSaidasPedido> m_saidas;
    bool m_mostrada = false;
    bool m_carregando = false;
};
