#pragma once
// The unification of "FATURAS DO CLIENTE" (TFrmFaturasCli): another issued invoice of the
// customer (the source) merged into the invoice being received (the target). Its items and its
// payments but the planned ones ("PRV") go to the target, the planned ones are deleted, and the
// source invoice row goes; one unit of work, so a failure anywhere leaves both invoices as they
// were. The source is taken only while it is still "EM" (a conditional update: another station
// reopening or unifying it first wins) and the target's row is held meanwhile.
//
// A source whose money went further than its payment rows is refused, since deleting it would
// leave those rows pointing at nothing: change handed back (TAB_TROCO, TAB_TROCO_DIN,
// TAB_TROCO_FATURA, CM_TROCO_DIN, a cash payment's CM_TROCO), transfers booked for it, or an
// NFC-e or CF-e issued for it. The cash movements its payments left go with them to the target,
// staying on their days. The audit lines are written once the unification is committed, so the
// log never tells of a merge that did not happen.
#include <QString>

class TDMPrincipal;

class TFaturasCli {
public:
    explicit TFaturasCli(TDMPrincipal& principal) : m_p(principal) {}

    // Why the source cannot be merged (the notice to show), empty when it can.
    QString Impedimento(int iCodOrigem);
    // The whole "Selecionar": the checks, the question, right 236, the merge. True when merged;
    // every refusal and failure is told through the main module's messages.
    bool Unifica(int iCodOrigem, int iCodDestino);

private:
    TDMPrincipal& m_p;
};
