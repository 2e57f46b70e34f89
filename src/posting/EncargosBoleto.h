#pragma once
// The fee, interest and discount of a settled bank slip, each posted as two settled rows: one of
// the older ledger (TAB_CAD_CTA, "TARIFA BANCARIA" / "JUROS" / "DESCONTOS") and one finance entry
// (TAB_CONTAS: "BOLETO" of the variable expenses, "GANHO COM JUROS" of the revenues, "PERDAS COM
// DESCONTO" of the variable expenses), the entry a child of the slip's own receipt entry. The
// slip's entry carries its face value; these children bring the account to what the bank
// credited. The manual settlement and the return file post through here, so both book the same
// rows. An amount of 0 posts nothing. Rows go in the caller's unit of work; a refused one throws
// TErroBanco.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

class TDMPrincipal;

class TEncargosBoleto {
public:
    enum class TTipo { Tarifa, Juros, Desconto };

    // The slip the rows belong to.
    struct TBoleto {
        int iCodPgt = -1;   // the receivable; -1 for one of the customers' portfolio (no CM_COD_PGT)
        int iCodBco = -1;   // the account the slip is credited to
        int iCodCli = -1;   // the payer (interest and discount entries)
        int iPai = 0;       // the slip's receipt entry (0: none)
        QString sNumero;    // the our-number, in "Boleto Nº " and the entry's document number
        QDate data;         // of every row
    };

    explicit TEncargosBoleto(TDMPrincipal& principal) : m_p(principal) {}

    // Posts the two rows of that amount; sObs the ledger row's note (empty: none).
    void Lanca(TTipo tipo, TCentavos valor, const TBoleto& b, const QString& sObs);

private:
    TDMPrincipal& m_p;
    // categories and descriptions found (or made) once per poster
    int iDescrTarifa = -1, iCategJuros = -1, iDescrJuros = -1, iCategDesconto = -1, iDescrDesconto = -1;
};
