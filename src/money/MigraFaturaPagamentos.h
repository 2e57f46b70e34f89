#pragma once
// The payment rows' writer for the move of an older database into the invoice model: the few
// set-wise changes that move the older payments of a document onto its invoice and settle the
// older kinds. Every statement is fixed here, the document's link column chosen from the three the
// older model had; each runs inside the caller's unit of work and returns the rows it changed.
#include <QString>

class TDMPrincipal;

class TMigraFaturaPagamentos {
public:
    // The column by which an older payment named the document it paid.
    enum class TVinculo { Os, Venda, Recibo };

    explicit TMigraFaturaPagamentos(TDMPrincipal& principal) : m_p(principal) {}

    // A statement with the stored codes it names by mark put in from their tables, quoted:
    // {DIN} {PRV} {DPL} {BLT} {CAR} {CHQ} (payment kinds), {ST_ABERTO} {ST_CARTEIRA} {ST_CAIXA}
    // {ST_FATURADA} {ST_QUITADA} {ST_CANCELADA} (document statuses), {REF} {DTR} {SDIN} {SCAR}
    // {SCHQ} {DDI} {DCH} {DCA} (cash movement kinds); {TIPO=BLT} and so on: the trimmed
    // CM_TIP_PGT of TAB_PGT_VND is that code, in a form the index by kind serves.
    static QString ComCodigos(QString sql);

    // Unsettled cash of the document becomes a planned receipt on its own payment date.
    int DinheiroAbertoPrevisto(TVinculo vinculo, int iCodDoc);
    // The same for the payments of one invoice (a portfolio's recalculation).
    int DinheiroAbertoPrevistoDaFatura(int iCodFatura);
    // The document's payments of any kind but the older portfolio one ("DPL") go to invoice
    // iCodFatura, leave every register and day and are to be processed again.
    int AnexaAFatura(TVinculo vinculo, int iCodDoc, int iCodFatura);
    // Both of the above in one pass over the document's payments: its unsettled cash becomes
    // planned and all but "DPL" go to the invoice.
    int PrevistoEAnexa(TVinculo vinculo, int iCodDoc, int iCodFatura);
    // A run of documents at once: those of TAB_MIGRA_FATURA_DOC with positions iDe to iAte that
    // have payments, each on its invoice (CM_COD_FATURA). A document paid on account
    // (CM_CARTEIRA 1) has its payments moved as AnexaAFatura moves them, any other as
    // PrevistoEAnexa does; the rows end as those calls one document at a time leave them.
    int AnexaLote(TVinculo vinculo, int iDe, int iAte);
    // The planned receipt of each document of the run, not on account, whose payments fall short
    // of its total (CM_TOTAL above CM_SEM_DPL): the rest, "1/1", on the document's date
    // (CM_DATA) and customer, drawn in the order of the positions with the keys a draw for each
    // row alone (TPagamentosVenda::NovaChave) would give. The rows written.
    int PrevistosLote(int iDe, int iAte);
    // The older portfolio payments ("DPL") of the documents the migration moved, now that the
    // instalments are on the portfolio invoices.
    int ApagaCarteiraAntiga();
    // Those payments, as the condition of a statement on TAB_PGT_VND.
    static QString CondicaoCarteiraAntiga();
    // A payment with no settlement flag (CM_BAX_PGT null), as the condition of a statement on
    // TAB_PGT_VND that an index serves.
    static QString SemBaixa();
    // The instalment code of the bank slips of the invoices the migration made.
    int ParcelaBoletos();
    // Settled slips without a bank number were paid in full; no flag of settlement means none.
    int AjustaBaixas();
    // The register's card payments without a bank account go to their operator's account (0 when
    // the operator is missing), and its cheques to account 1; both leave the register.
    int CartoesAoBanco(int iCodCxa);
    int ChequesAoBanco(int iCodCxa);
    // The payments of keys iDe to iAte without the finance flag get "N": the flag's rule is not to
    // post them (the finance migration's first step).
    int SemFlagNaoLanca(int iDe, int iAte);

private:
    TDMPrincipal& m_p;
};
