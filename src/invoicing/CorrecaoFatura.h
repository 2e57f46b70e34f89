#pragma once
// Taking back a concluded invoice in receiving (TPgtFatura): the correction ("Corrigir", the
// invoice stays and its payments are removed, changed and entered again, the next conclusion
// posting them anew on the chosen cash day), the two reopenings ("Manter pagamento como SINAL",
// "Remover recebimentos (CORRIGIR)") that send the document back to open, the rule of which
// invoices may be reopened, the erasing of the change a conclusion handed out, the removal of the
// payments of one kind, the value and cheque-number changes and the reversal of one item.
//
// Each action that writes is ONE unit of work: a failure leaves the invoice as it was. A payment
// that was concluded has its cash movements undone through TMovFatura::AjustaMovimento (with its
// line in the corrections log), and the documents' paid state is worked out again afterwards
// (VerificaQuitados). A card charge confirmed at the card terminal (CM_TEF "S") is never deleted
// here: it stands at the card company until it is cancelled through the terminal.
//
// Questions and rights come before anything is written; the windows it needs (the cash-day
// choice, the treatment of the defined change) are opened before the unit of work starts.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

#include <functional>

class TDMPrincipal;
class TMovFatura;
class TPgtFatura;
struct TItemFatura;
struct TPagamentoFatura;

class TCorrecaoFatura {
public:
    explicit TCorrecaoFatura(TPgtFatura& recebimento);

    // The cash-day choice (TFrmSelDiaMov) over the comma-separated day keys: the day chosen, -1
    // when none. By default the window opened by class name.
    std::function<int(const QString& sDiasCxa)> EscolheDia;
    // "Informe o novo número": false when left without OK. By default an input box over the window.
    std::function<bool(QString& sTexto)> PedeTexto;

    // Whether the invoice may be reopened as a whole: one OS, deductible or sale and no loose
    // receipt besides loose items; a loose-items invoice only while it holds loose items alone.
    bool PodeReabrir() const;

    // "Corrigir": right 168, the question, then "CR" and correction mode. True when correcting.
    bool Corrigir();
    // Correction mode without the question: the cash day new movements go to (asked when the
    // payments lie on several days), the state flags and the change erased. False when no day
    // was chosen.
    bool ConfigParaCorrecao();
    // The change the conclusion handed out taken back (its "DTR" movements, compensated on the
    // automatic register, the no-cash outflow, TAB_TROCO, TAB_TROCO_DIN, the cash payments'
    // CM_TROCO and the change supplies), inside the caller's unit of work.
    void ApagaTroco();

    // "Reabrir": the menu's entries, and the loose-items invoice's own reopening. True when the
    // invoice was reopened (the window then closes).
    bool ManterPagamentoSinal();
    bool RemoverPagamentosCorrigir();
    bool ReabrirAvulsa();
    // The reopenings themselves, after their checks and questions.
    bool ReabreVenda();
    bool ReabreVendaCorrige();

    // "Remover" > "Todos em ..." of kind sSigla, labelled sForma in the messages. True when removed.
    bool RemoveFormaPgt(const QString& sForma, const QString& sSigla);
    // "Alterar Valor" of the payment at iLinha; bPedeCorrecao is set when the user asked to correct.
    bool AlterarValor(int iLinha, bool* bPedeCorrecao = nullptr);
    // "Alterar Nº do cheque".
    bool AlterarNumCheque(int iLinha);
    // "Estornar item selecionado" of the item at iLinha; bMostraReabrir is set when "Reabrir"
    // should be offered. True when the item went.
    bool EstornaItem(int iLinha, bool* bMostraReabrir = nullptr);

    // The cash-day choice's result, by key (its register), for EscolheDia's callers.
    static int CaixaDoDia(TDMPrincipal& principal, int iCodDiaCxa);

    // One concluded payment taken out of its invoice as every removal of receiving does, inside
    // the caller's unit of work: logged "REMOVEU PAGTO FATURA EMITIDA", its cash movements undone
    // through `mov` when bAjusta (never in no-cash mode), a slip's issue and remittance rows
    // deleted, then the row itself unless a supplier was paid with it (CM_CHQ_PGT "S"). False
    // when no row was deleted (gone meanwhile, or used in a payment).
    static bool RemovePagamento(TDMPrincipal& principal, TMovFatura& mov, int iCodPgt, const QString& sTipo,
                                const QString& sTipoTexto, TCentavos iValor, int iCodDiaCxa, const QString& sNosNum,
                                bool bAjusta);
    // A slip's issue and remittance rows, when the tables are there.
    static void ApagaBoleto(TDMPrincipal& principal, int iCodPgt, const QString& sNosNum);

private:
    // The cash day and the mode flags of a correction; nothing is written.
    bool preparaCorrecao();
    // The window's mode as it was, put back when the correction's writes fail.
    struct TModo {
        int iCodCxa, iCodDiaCxa;
        bool bCorrecao, bDiaFechado;
        QDate dataCorrecao;
        bool bCaixaAuto, bPgtDevolucao, bVisualizar, bPrevisto;
    };
    TModo guardaModo() const;
    void voltaModo(const TModo& antes);
    bool verificaReabrir();
    bool temChequePago(bool bAvisa);
    bool temTef();
    // A settled slip among the payments, told by name.
    bool temBoletoPago();
    // Why the value of payment p is fixed outside the invoice (a card approved at the terminal,
    // a voucher, a slip issued or paid); empty when it may change.
    QString recusaAlterarValor(const TPagamentoFatura& p) const;
    bool trataTrocoDefinido();
    const TItemFatura* itemReaberto() const;
    void registraReabriu(const TItemFatura& item);
    void removePagamento(int iCodPgt, const QString& sTipo, const QString& sTipoTexto, TCentavos iValor, int iCodDiaCxa,
                         const QString& sNosNum, bool bAjusta);
    void apagaBoleto(int iCodPgt, const QString& sNosNum);
    void desvinculaNfce();
    void apagaFatura();
    TPgtFatura& r;
    TDMPrincipal& m_p;
};
