#pragma once
// The status actions of the order window without its widgets: "Corrigir" (an order at or past
// the cash register held in "CORRIGINDO" while only neutral header data changes, the status it
// had kept in CM_STA_TUS_OLD), "Concluir correção" (that status back, paid or not settled again
// from the invoice), "Reabrir OS" (a cancelled or portfolio order back to "EM ABERTO"; an invoiced
// one through invoice receiving, its receipts kept as an advance or removed) and "Cancelar OS".
//
// Every status move made here is ONE unit of work that claims the order by a conditional update
// on the status the window saw, with its row-count check: an order another station changed
// meanwhile is told and read again, never moved twice. Cancelling hands the stock of the order's
// product lines and consumables back (their kind becomes "OC", the budgets' kind, which the stock
// triggers do not count); reopening a cancelled order takes it again. Rights and questions come
// before anything is written.
#include "context/Janelas.h"

#include <QString>

#include <functional>

class TDMPrincipal;
class TOs;
class QWidget;

class TStatusOs {
public:
    TStatusOs(TDMPrincipal& principal, TOs& os);

    // How another window is opened by class name: its result, -1 when the class is not built.
    // By default Janelas::AbreModalEsmaecido over `pai`.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    // The window's save of typed changes before a cancel; by default the order's own save.
    std::function<bool()> Salva;
    // "Cancelar" of an unsaved order (its question, the removal, the last order shown); by
    // default the order's own Cancela.
    std::function<void()> CancelaNaoSalva;
    QWidget* pai = nullptr;

    // "Corrigir": the blocked-order question, the status read again, the insurer receipt,
    // right 222 and the question, then "CORRIGINDO". True when the order is now in correction.
    bool Corrigir();
    // "Concluir correção": the kept status back; "FATURADA"/"QUITADA" worked out again from the
    // invoice's payments for every document of that invoice. True when concluded.
    bool ConcluirCorrecao();

    // What "Reabrir OS" leaves the window to do.
    enum class TReabrir { Nada, Menu };
    // "Reabrir OS" by the status shown: a cancelled order (right 158) and a portfolio order
    // (right 173) are reopened here; an invoiced one asks for the menu of the two ways.
    TReabrir Reabrir();
    // The menu's items: invoice receiving reopens the order with its receipts as an advance
    // (right 172), or removes them (right 187; refused when a cheque of the invoice paid a
    // supplier). True when receiving was opened.
    bool ManterRecebimentosComoSinal();
    bool RemoverRecebimentos();

    // "Cancelar OS": an unsaved order goes through "Cancelar". Otherwise right 157, an open order
    // only and no fiscal document of it standing (DocumentoFiscalDaOs), the question, then the
    // advance's reversal when the order holds one, then the cancel.
    // True when the order was cancelled (or the unsaved one handed to "Cancelar").
    bool CancelarOS();

    // The customer budget's "Cancelar" (BtnCancVenda) and "Reabrir" (btnReabrirVnd): an unsaved
    // budget goes through "Cancelar"; an open budget is cancelled with right 159 and its question,
    // a cancelled one reopened with right 160 and its question, each claimed by the status it
    // showed and logged. A converted budget refuses both. True when the status moved.
    bool CancelarOrcamento();
    bool ReabrirOrcamento();
    static constexpr int kTelaCancelarOrc = 159;
    static constexpr int kTelaReabrirOrc = 160;

    static constexpr int kTelaCorrigir = 222;
    static constexpr int kTelaReabrirCancelada = 158;
    static constexpr int kTelaReabrirCarteira = 173;
    static constexpr int kTelaCancelar = 157;
    static constexpr int kTelaManterSinal = 172;
    static constexpr int kTelaRemoverRecebimentos = 187;

    // Why the order may not be cancelled while a fiscal document of it stands: its NFS-e issued
    // or sent to the city, its NF-e or NFC-e held by the authority; names the document and how to
    // cancel it. Empty when none stands.
    static QString DocumentoFiscalDaOs(TDMPrincipal& principal, int iCodOs);

private:
    int abre(const QString& sClasse, const Janelas::Propriedades& props);
    void releOs();
    QString statusGravado() const;
    bool seguradora(const QString& sAcao, const QString& sAcaoInf);
    bool trocoTratado(int iCodFatura);
    bool mesmoStatus();
    void outraEstacao(const QString& sGravado);
    // One unit: the order moved from sDe to sPara (stored as sGravar, a short form the status
    // trigger expands) and the kind of its product lines and consumables set to sTipoLinhas
    // (none when empty). False after its notice when another station had moved the order.
    bool moveStatus(const QString& sDe, const QString& sPara, const QString& sGravar, const QString& sTipoLinhas,
                    int iFaturaQuitados = -1);
    void registra(const QString& sEvento);
    // A budget not yet turned into an order, in sStatus (else sRecusa is said), the user allowed
    // screen iTela and answering "Yes" to sPergunta.
    bool confereOrcamento(const QString& sStatus, const QString& sRecusa, int iTela, const QString& sPergunta);

    TDMPrincipal& m_p;
    TOs& m_os;
};
