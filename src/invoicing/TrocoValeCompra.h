#pragma once
// How the change of a voucher that pays more than is due is given ("TROCO DO VALE COMPRA",
// TFrmTrocoValeCompra, opened by the conclusion). The dialog ends only with one of its three
// choices, which is its choice (Escolha, a TTrocoEscolhido):
// - "Sem troco": "Sem troco", 0;
// - "Pago em dinheiro": "Em dinheiro", the change;
// - "Novo vale compra": right 161 and the question; Yes opens the voucher issue window
//   (TFrmNovoValeCompra, by class name, with bNaConclusao) with the change as a locked value;
//   the voucher it asks for gives "Vale compra: ", 0 and that voucher, which the conclusion
//   issues in its own unit of work, completing the text with its number.
//   Anything else keeps the dialog open.
#include "core/Dinheiro.h"
#include "context/ValeAEmitir.h"

#include <QMetaType>
#include <QString>

#include <optional>

class QWidget;
class TDMPrincipal;

// How a voucher's change is given: "Sem troco", "Em dinheiro" or "Vale compra: ", the part of
// it paid in cash, and the voucher asked for with "Vale compra: ".
struct TTrocoEscolhido {
    QString sTipoTroco;
    TCentavos iValorTroco;
    TValeAEmitir novoVale;
};
Q_DECLARE_METATYPE(TTrocoEscolhido)

class TTrocoValeCompra {
public:
    explicit TTrocoValeCompra(TDMPrincipal& principal) : m_p(principal) {}

    // set by the opener
    TCentavos dTroco;        // the invoice's cash change at that point
    int iCodCli = -1;
    bool bDevolucao = false; // the invoice pays a customer return
    QWidget* pai = nullptr;

    // Each choice: true when the dialog closes with OK, the choice then made.
    bool SemTroco();
    bool EmDinheiro();
    bool NovoValeCompra();
    // The choice made; empty until one is.
    std::optional<TTrocoEscolhido> Escolha() const { return m_escolha; }

private:
    TDMPrincipal& m_p;
    std::optional<TTrocoEscolhido> m_escolha;
};
