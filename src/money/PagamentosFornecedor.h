#pragma once
// The one writer of the supplier payments (TAB_PGT_FORNEC): the payment's row made when its draft
// is concluded, its discount and surcharge, its totals worked out from its entries and parts, its
// status as its parts are settled, its removal and a supplier merged into another. Its key comes
// from the payments' generator, drawn when the draft opens.
//
// Everything runs in the caller's unit of work. A row it refuses, or a refused statement, throws
// TErroBanco before anything is written.
#include "core/Dinheiro.h"

#include <QString>

class QDate;
class TDMPrincipal;

class TPagamentosFornecedor {
public:
    explicit TPagamentosFornecedor(TDMPrincipal& principal) : m_p(principal) {}

    // A new payment key; TErroBanco when none can be had.
    int NovaChave();
    // The row of payment iCodPgtFor of supplier iCodFor on `data`, with its discount and
    // surcharge and no totals yet. A key or supplier below 1 or no date is refused.
    void Insere(int iCodPgtFor, int iCodFor, const QDate& data, TCentavos desconto, TCentavos acrescimo);
    // Holds payment iCodPgtFor for the caller's unit of work; false when there is no such row.
    bool Prende(int iCodPgtFor);
    // The payment's total to pay and the amount of its parts; what is left to pay (CM_DIV_RES) is
    // always their difference.
    void AlteraTotais(int iCodPgtFor, TCentavos total, TCentavos lancado);
    void AlteraDesconto(int iCodPgtFor, TCentavos desconto);
    void AlteraAcrescimo(int iCodPgtFor, TCentavos acrescimo);
    // The payment's status as stored ("FATURADA", "QUITADA"); an empty one is refused.
    void AlteraStatus(int iCodPgtFor, const QString& sStatus);
    // Removes payment iCodPgtFor; the rows removed.
    int Apaga(int iCodPgtFor);
    // The payments of supplier iCodOrigem belong to iCodDestino (the supplier merged into
    // another); the rows changed.
    int PassaAoFornecedor(int iCodOrigem, int iCodDestino);

private:
    TDMPrincipal& m_p;
};
