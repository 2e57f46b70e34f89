#pragma once
// The status actions of the counter sale without its widgets: "Cancelar Venda" (an open sale
// "CANCELADA", its reserved stock given back), "Corrigir" (a sale at or past the cash register
// held in "CORRIGINDO" while only its texts and parties change, the status it had kept in
// CM_STA_TUS_OLD), "Concluir correção" (that status back, paid or not settled again from the
// invoice), and "Reabrir Venda" (a cancelled or portfolio sale back to "EM ABERTO"; an invoiced
// one through invoice receiving, its receipts kept as a deposit or removed).
//
// Every status move made here is ONE unit of work that claims the sale by a conditional update on
// the status it was decided on, with its row-count check and the status read back: a sale
// another station moved meanwhile is told and shown again, never moved twice. The stock follows
// the sale's status through its trigger (TAB_VND_BAL_AU0: "OC" cancelled, "RS" open). Rights and
// questions come before anything is written; a deposit is paid back only once the cancel was
// asked, so no refund is made for a sale that then stays open.
#include "sales/VendaNaJanela.h"

#include <QString>

class TDMPrincipal;

class TCancelamentoVenda {
public:
    TCancelamentoVenda(TDMPrincipal& principal, TVendaNaJanela janela);

    // "Cancelar Venda": a sale in progress goes to the window's "Cancelar"; otherwise right 153,
    // an open sale only, the question, then the deposit's reversal when the sale holds one, then
    // the cancel. True when the sale was cancelled (or the one in progress handed on).
    bool CancelarVenda();

    // "Corrigir": the stored status, right 223 and the question, then "CORRIGINDO". True when
    // the sale is now in correction.
    bool Corrigir();
    // "Concluir correção": the kept status back; "FATURADA"/"QUITADA" worked out again from the
    // invoice's payments. True when concluded.
    bool ConcluirCorrecao();

    // What "Reabrir Venda" leaves the window to do: nothing, or pop up PopReabrir.
    enum class TReabrir { Nada, Menu };
    // A cancelled sale (right 194) and a portfolio sale (right 174) are reopened here; an
    // invoiced one asks for the menu of the two ways.
    TReabrir Reabrir();
    // The menu's items: invoice receiving reopens the sale with its receipts as a deposit (right
    // 172), or removes them (right 187; refused when a cheque of the invoice paid a supplier).
    // True when receiving was opened.
    bool ManterRecebimentosComoSinal();
    bool RemoverRecebimentos();

    static constexpr int kTelaCancelar = 153;
    static constexpr int kTelaCorrigir = 223;
    static constexpr int kTelaReabrirCarteira = 174;
    static constexpr int kTelaManterSinal = 172;
    static constexpr int kTelaReabrirCancelada = 194;
    static constexpr int kTelaRemoverRecebimentos = 187;

private:
    int codigo() const { return m_j.Codigo(); }
    int abre(const QString& sClasse, const Janelas::Propriedades& props);
    void registra(const QString& sEvento);
    void outraEstacao(const QString& sGravado);
    bool trocoTratado(int iCodFatura);
    // The status shown is still the stored one; otherwise the notice and the sale shown again.
    bool mesmoStatus(const QString& sEsperado);
    // One unit: the sale moved from sDe to sPara (written as sGravar, a short form the status
    // trigger expands), the invoice's paid state settled again when iFaturaQuitados is one.
    // False after its notice when another station had moved the sale.
    bool moveStatus(const QString& sDe, const QString& sPara, const QString& sGravar, int iFaturaQuitados = -1);

    TDMPrincipal& m_p;
    TVendaNaJanela m_j;
};
