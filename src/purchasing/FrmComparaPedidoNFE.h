#pragma once
// "COMPARAR PEDIDO COM NF-E": the staged items of the invoice being imported beside the items of
// the purchase order it is said to deliver, for the user to compare before going on. Nothing is
// matched or changed; "Continuar" goes on, "Cancelar" stops the import, and only those two leave.
#include "ui/DialogoTrancado.h"

class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmComparaPedidoNFE : public TDialogoTrancado {
    Q_OBJECT
    Q_PROPERTY(int iCodPedido MEMBER iCodPedido)
    Q_PROPERTY(QString sEstacao MEMBER sEstacao)
public:
    explicit TFrmComparaPedidoNFE(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodPedido = -1;
    QString sEstacao; // whose staged items are shown
    QTableWidget* GrdXML = nullptr;    // "PRODUTOS NO XML"
    QTableWidget* GrdPedido = nullptr; // "PRODUTOS NO PEDIDO"
    QPushButton* BtnContinuar = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void Carrega();

protected:
    void showEvent(QShowEvent* e) override;
    void AvisaSaida() override;

private:
    TDMPrincipal& m_p;
};
