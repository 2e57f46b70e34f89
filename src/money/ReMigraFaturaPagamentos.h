#pragma once
// The payment rows' writer of the re-migration of documents that still carry the older status
// codes: the one set-wise change of its own (the rest it shares with the migration's writer,
// TMigraFaturaPagamentos). Runs inside the caller's unit of work and returns the rows it changed.
class TDMPrincipal;

class TReMigraFaturaPagamentos {
public:
    explicit TReMigraFaturaPagamentos(TDMPrincipal& principal) : m_p(principal) {}

    // The instalment code of the bank slips that belong to no invoice yet (the payment's key and
    // "-1"); a slip of an invoice keeps the code its invoice gave it.
    int ParcelaBoletosSemFatura();

private:
    TDMPrincipal& m_p;
};
