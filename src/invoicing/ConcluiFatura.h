#pragma once
// "Concluir recebimento" of invoice receiving: the checks and questions first, then ONE unit of
// work that numbers the invoice (GEN_NUM_FATURA, a number once given is kept), spends its
// vouchers (each by a conditional update from "EMITIDO", so a voucher another invoice took first
// refuses the conclusion; the voucher given as change is issued here too), books the change (on
// this conclusion's first cash payment, or TAB_TROCO_DIN, or the no-cash outflow), writes one
// cash movement per unprocessed payment and the "DTR" of the change,
// marks the payments processed, sets "EM", moves the documents to "QUITADA"/"FATURADA" and folds
// the deposits in. The receipt prints only after the commit; a failure leaves the invoice as it
// was, and concluding again does it all once.
//
// What the user decides is asked before anything is written: the conclusion question, the merge
// of several vouchers, how a voucher larger than the change gives its own change, and whether a
// deposit invoice may drop its excess.
#include "core/Dinheiro.h"
#include "context/ValeAEmitir.h"

#include <QString>

class TDMPrincipal;
class TPgtFatura;

class TConcluiFatura {
public:
    explicit TConcluiFatura(TPgtFatura& recebimento);

    // The whole conclusion with its questions and prints. True when concluded.
    bool Executa();

    // The voucher whose value is above the change still to give when its turn comes: how its change
    // goes ("Sem troco", "Em dinheiro", "Vale compra: <número>") and what of it is paid in cash.
    // As a new voucher (novoVale asked for), that voucher is issued by Grava and its number
    // completes the text.
    struct TTrocoVale {
        int iCodPgt = -1;
        QString sTipoTroco = QStringLiteral("Sem troco");
        TCentavos iValorTroco;
        TValeAEmitir novoVale;
    };
    // The writes alone, once everything is answered: iTroco is the cash change left after the
    // vouchers and iTrocoVale the change a voucher gives. On a deposit that voucher counts
    // for what it pays of the deposit only: its excess goes as its change says. Throws TErroBanco.
    void Grava(TCentavos iTroco, const TTrocoVale& trocoVale);
    // The voucher Grava issued as change (-1 none), printed once the conclusion is committed.
    int iCodValeTroco = -1;

private:
    bool verifica();
    TDMPrincipal& m_p;
    TPgtFatura& r;
};

namespace ConcluiFatura {
// The invoice's receipt through the cash printouts ("RECIBO"), with its option unless forced.
void ImprimeRecibo(TDMPrincipal& principal, int iCodFatura, const QString& sTroco, bool bForcaImp);
// The invoice printout ("FATURA").
void ImprimeFatura(TDMPrincipal& principal, int iCodFatura, TCentavos dTrocoAnt, const QString& sTroco, bool bForcaImp);
// After a conclusion (not of a return, nor of a loose-items invoice): whether the NFC-e is to be
// prepared now, by this PC's choice (its TAB_CFG_PC_CAIXA row, or "PADRÃO" when it has none or
// uses it): "IMP" yes, "NIMP" no, "PERG" asks. "PRI", nobody's choice yet, asks it once in
// TFrmPergNFCE and stores the answer in that row (left "PRI" when another station answered first,
// or when the dialog was closed unanswered, which then asks as "PERG").
bool OfereceNFCe(TPgtFatura& recebimento);
// The same for the SAT CF-e (CM_IMP_SAT, TFrmPergSAT, "Deseja preparar o SAT CF-e para esta
// fatura?"), only once the SAT settings exist.
bool OfereceSAT(TPgtFatura& recebimento);
} // namespace ConcluiFatura
