#pragma once
// How the change of a voucher that pays more than is due is given ("TROCO DO VALE COMPRA",
// TFrmTrocoValeCompra, opened by the conclusion). The dialog ends only with one of its three
// choices, left in the main module's sTipoTroco and dValorTroco:
// - "Sem troco": "Sem troco", 0;
// - "Pago em dinheiro": "Em dinheiro", the change;
// - "Novo vale compra": right 161 and the question; Yes opens the voucher issue window
//   (TFrmNovoValeCompra, by class name, with bNaConclusao) with the change as a locked value;
//   the voucher it asks for (the main module's ValeAEmitir) gives "Vale compra: ", 0, and the
//   conclusion issues it in its own unit of work and completes the text with its number.
//   Anything else keeps the dialog open.
#include "core/Dinheiro.h"

class QWidget;
class TDMPrincipal;

class TTrocoValeCompra {
public:
    explicit TTrocoValeCompra(TDMPrincipal& principal) : m_p(principal) {}

    // set by the opener
    TCentavos dTroco;        // the invoice's cash change at that point
    int iCodCli = -1;
    bool bDevolucao = false; // the invoice pays a customer return
    QWidget* pai = nullptr;

    // Each choice: true when the dialog closes with OK.
    bool SemTroco();
    bool EmDinheiro();
    bool NovoValeCompra();

private:
    TDMPrincipal& m_p;
};
