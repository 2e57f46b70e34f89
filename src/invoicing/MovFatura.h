#pragma once
// The cash movements of an invoice in receiving: the one movement a payment (or the change)
// leaves in a register when the invoice is concluded, written by the way the window works
// (correction or not, automatic cash or the cash screen's register, or no cash at all); the
// correction-mode writer, which on a closed day bleeds the cash out again at once so the closed
// day's total stays as it was; and the undoing or change of a payment's movements when a
// concluded payment is removed or its value changed, with every change of cash amounts written
// to the corrections log (TAB_CORRECOES_CAIXA).
//
// Bleeds made after a payment took out money the payment brought in. When the payment goes or
// shrinks, those later bleeds are cut by exactly what left the register, once in total: they are
// walked in key order and each gives what it holds until the amount is used up, so two later
// bleeds are never both cut by the whole amount. A cash removal cuts them only as far as the
// day's cash went below zero, and what they cannot cover is supplied ("SUPRIMENTO DE CAIXA").
//
// Every writer runs inside its caller's unit of work (the conclusion's, the removal's) and is
// refused without one; it joins that unit: all its rows or none. Amounts are TCentavos. Refusals throw TErroBanco.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class QDateTime;
class TDMPrincipal;
class TFrmQuerys1;

class TMovFatura {
public:
    explicit TMovFatura(TDMPrincipal& principal) : m_p(principal) {}

    // The receiving window's state the movements depend on.
    int iCodCxa = -1;        // register (and day, below) new movements of this window go to
    int iCodDiaCxa = -1;
    int icodFatura = -1;     // the invoice in receiving
    bool bCorrecao = false;  // a concluded invoice is being corrected
    bool bDiaFechado = false; // the correction's cash day is not open
    QDate sDataCorrecao;     // the correction's cash day, the date of its movements
    bool bCaixaAuto = false; // the register is the automatic cash register
    bool bFaturaSemCaixa = false; // the invoice was made in no-cash mode (CM_SEM_CAIXA "S")

    // One row of the corrections log: register, what was done, the amount and the payment or
    // movement kind, dated with the server's time and signed by the signed-in user.
    void RegistraCorrecao(int iCodCxa, const QString& sDescricao, TCentavos valor, const QString& sTipo);

    // The correction-mode writer: one movement of the window's register and day, dated with the
    // correction date while correcting. A cash receipt ("DIN") of a correction on a closed day is
    // followed by its bleed ("SDIN", the same value and payment) and the bank-side row of that
    // bleed, so the closed day's cash does not change. Returns the movement's key.
    int GravaMovCaixa(const QString& sTipoMov, const QString& sObs, TCentavos valor, int iCodPgt, int iCodFatura);

    // The one movement of a payment (iCodPgt) or of the change (-1) of the window's invoice, as
    // the conclusion writes it, without remark:
    // - correcting with automatic cash: the posting module's correction writer, on the payment's
    //   own register and day (the window's for the change, or for a payment that has none);
    // - correcting with the cash screen's register: GravaMovCaixa above;
    // - automatic cash: the posting module's writer on the automatic register's day this station
    //   remembers (the conclusion has it follow the day it holds);
    // - otherwise the cash screen's register and day the window was given (held open: a day
    //   closed meanwhile on another station is refused).
    // No-cash mode (the main module's bSemCaixa or bFaturaSemCaixa) writes nothing.
    void GravaMovimentoFatura(const QString& sTipoMov, TCentavos valor, int iCodPgt);

    // Undoes ("APAGAR") or changes to valorNovo ("VALOR") the movements of one payment of kind
    // sTipoPgt, worth valorAnt before, taken on cash day iCodDiaCxa. A payment without
    // movements (never concluded, or in no-cash mode) changes nothing.
    // "APAGAR": the payment's card or cheque value is taken back from the later card or cheque
    // bleeds; "APAGOU PAGAMENTO" is logged; the payment's movements go, with the bank-side rows
    // of any bleed among them; a cash removal that leaves the day's cash below zero is taken back
    // from the later cash bleeds and their bank-side rows, and what they cannot cover is supplied.
    // "VALOR": the payment's first movement takes the new value, logged; a cash payment that
    // shrank has the difference taken back from the later cash bleeds and their bank-side rows.
    void AjustaMovimento(const QString& sAcao, const QString& sTipoPgt, TCentavos valorNovo, TCentavos valorAnt, int iCodDiaCxa,
                         int iCodPgt);

private:
    struct TSangriaMovFatura {
        int iCodMov = -1;
        TCentavos iValor;
    };
    TFrmQuerys1& querys();
    int insereMovimento(int iCodCxaMov, int iCodDiaMov, const QDateTime& data, const QString& sTipoMov,
                        const QString& sObs, TCentavos valor, int iCodFatura, int iCodPgt);
    // Holds a cash day's row for the unit of work (a no-op update).
    void seguraDia(int iCodDia);
    // The bleeds of that kind on the day after movement iCodMov, in key order.
    QList<TSangriaMovFatura> sangriasPosteriores(const QString& sTipoSangria, int iCodDia, int iCodMov);
    // Takes up to valor from the bleeds in order, once in total; what they could not give is
    // returned. Each cut bleed is logged on register iCodCxaCorrecao with its new value
    // (bRegistraNovo) or with what was taken; its mirroring bank-side row follows, and, when
    // bContas, a bleed without one gets a correction row instead.
    TCentavos reduzSangrias(const QList<TSangriaMovFatura>& sangrias, TCentavos valor, const QString& sTipoSangria,
                            int iCodCxaCorrecao, bool bRegistraNovo, bool bContas);
    // The bank-side row of a bleed follows its cut: the first row mirroring it is reduced (to 0
    // when bZera, the bleed being emptied), or, when none mirrors it and bCorrige, a correction
    // row records the amount.
    void contaDaSangria(int iCodMov, TCentavos reducao, bool bZera, bool bCorrige);
    void linhaCorrecao(TCentavos valor);
    TDMPrincipal& m_p;
};
