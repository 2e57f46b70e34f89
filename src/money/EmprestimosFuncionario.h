#pragma once
// The one writer of the staff loans (TAB_EMPRESTIMO_FUN) and their instalments
// (TAB_PGT_EMPRESTIMO_FUN): a loan made out of an account, removed while it has no instalment,
// the instalments planned, moved or changed while still open ("EM ABERTO"), taken by a staff
// payment and given back when that payment goes. The database keeps each loan's balance and
// status from its paid instalments. Keys come from each table's generator.
//
// Everything runs in the caller's unit of work. A row it refuses, or a refused statement, throws
// TErroBanco before anything is written.
#include "money/Linha.h"

#include <QString>
#include <QVariant>

class QDate;
class TDMPrincipal;

class TEmprestimosFuncionario {
public:
    explicit TEmprestimosFuncionario(TDMPrincipal& principal) : m_p(principal) {}

    // A loan of `valor` to professional iCodFun on `data`, out of account iCodBco, active, its
    // balance the whole amount, with its history (cut to the column's 500 characters); its key,
    // or -1 when none can be had. An amount not above 0 or an account below 1 is refused.
    int Insere(int iCodFun, const QDate& data, TCentavos valor, int iCodBco, const QString& sHistorico);
    // Removes loan iCodEmprest only while no instalment names it; the rows removed.
    int ApagaSemParcelas(int iCodEmprest);
    // These columns of every loan whose sColuna holds `valor` (an account's uses moved to
    // another); the rows changed.
    int AlteraOnde(const QString& sColuna, const QVariant& valor, const TLinhaDinheiro& colunas);

    // An open instalment of loan iCodEmprest, discounted from the pay, due on `data`; its key, or
    // -1 when none can be had. An amount not above 0 (it would raise the balance) is refused.
    int InsereParcela(int iCodEmprest, int iCodFun, const QDate& data, TCentavos valor);
    // Instalment iCodParcela only while it is still open: removed, moved to `data`, or changed to
    // `valor` (an amount not above 0 refused). The rows changed (0: paid meanwhile).
    int ApagaParcelaAberta(int iCodParcela);
    int AlteraDataParcelaAberta(int iCodParcela, const QDate& data);
    int AlteraValorParcelaAberta(int iCodParcela, TCentavos valor);
    // Every open instalment of loan iCodEmprest; the rows removed.
    int ApagaParcelasAbertas(int iCodEmprest);
    // Instalment iCodParcela is paid by staff payment iCodPgtFun, only while it is still open:
    // of two payments taking it the second changes nothing. It is paid what the payment
    // discounted for it (`pago`), whatever it was changed to while the payment was being made,
    // so the loan's balance falls by what was paid. The rows changed.
    int BaixaParcela(int iCodParcela, int iCodPgtFun, TCentavos pago);
    // The instalments staff payment iCodPgtFun took are open again (the payment goes).
    void ReabreParcelasDoPagamento(int iCodPgtFun);

private:
    TDMPrincipal& m_p;
};
