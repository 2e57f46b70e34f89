#pragma once
// The one writer of the payment rows (TAB_PGT_VND) of orders, sales and invoices: every receipt a
// window, the cash desk or the posting module books is a row posted here, its key from
// GEN_COD_PGT (TDMPrincipal::GeraSequence, shared with the keys the table's generator gives).
// The columns are the caller's (each kind of receipt stores its own set); the payment kind goes
// in as the text stored in CM_TIP_PGT, the amounts as TCentavos.
//
// Everything runs in the caller's unit of work: a payment is always part of a larger action
// (the receipt and its finance entry, a closing, an instalment plan). A refused statement throws
// TErroBanco.
#include "money/Linha.h"

#include <QString>
#include <QVariantList>

class TDMPrincipal;

class TPagamentosVenda {
public:
    explicit TPagamentosVenda(TDMPrincipal& principal) : m_p(principal) {}

    // The notice of a key that cannot be had, unless the caller names its own.
    static QString SemChave();

    // A new payment key; throws TErroBanco(sSemChave) when none can be had.
    int NovaChave(const QString& sSemChave = SemChave());
    // Posts the row under a new key (or under the CM_COD_PGT it carries), which it returns. A row
    // without a kind (CM_TIP_PGT) or an amount (CM_VAL_PGT), or with a column name that is not a
    // plain identifier, is refused before anything is written.
    int Insere(const TLinhaDinheiro& linha, const QString& sSemChave = SemChave());

    // These columns of payment iCodPgt; the rows changed.
    int Altera(int iCodPgt, const TLinhaDinheiro& colunas);
    // Removes payment iCodPgt; the rows removed.
    int Apaga(int iCodPgt);

private:
    TDMPrincipal& m_p;
};
