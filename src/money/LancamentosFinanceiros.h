#pragma once
// The one writer of the finance entries (TAB_CONTAS): the entry the posting module keeps for
// each payment row and supplier payment, the opening balances of accounts, transfer fees, the
// losses of a cash closing, the change paid out as finance entries, a bank slip's fees. Its key
// comes from the entries' generator through TDMPrincipal::InsereIncrementa (a duplicate key takes
// another). The columns are the caller's; amounts go in as TCentavos.
//
// Everything runs in the caller's unit of work. A refused statement throws TErroBanco.
#include "money/Linha.h"

#include <QString>

class TDMPrincipal;

class TLancamentosFinanceiros {
public:
    explicit TLancamentosFinanceiros(TDMPrincipal& principal) : m_p(principal) {}

    // A new entry of these columns; its key. A row without a value (CM_VALOR) or with a column
    // name that is not a plain identifier is refused before anything is written.
    int Insere(const TLinhaDinheiro& linha);
    // These columns of entry iCodConta (its other columns keep what they have); the rows changed.
    int Altera(int iCodConta, const TLinhaDinheiro& colunas);
    // These columns of entry iCodConta only while it is still settled ("PAGO", bPago) or still
    // open (any other status): of two stations settling one entry the second changes nothing.
    // The rows changed.
    int AlteraSeStatus(int iCodConta, bool bPago, const TLinhaDinheiro& colunas);
    // These columns of every entry whose sColuna holds `valor` (an account's uses moved to
    // another); the rows changed.
    int AlteraOnde(const QString& sColuna, const QVariant& valor, const TLinhaDinheiro& colunas);
    // Removes entry iCodConta; the rows removed.
    int Apaga(int iCodConta);
    // The child entries of an entry (fee, interest, discount; theirs go with them by the
    // entries' trigger).
    void ApagaFilhas(int iCodConta);
    // The entries of payment row iCodPgt.
    void ApagaDoPagamento(int iCodPgt);
    // The expense of cheque iCodChq passed on to a supplier or a loose recipient.
    void ApagaDoCheque(int iCodChq);
    // A transfer's fee entry (an expense of kind 3, category 1): changed or removed only while
    // entry iCodConta is still one; the rows changed or removed.
    int AlteraTaxaTransferencia(int iCodConta, const TLinhaDinheiro& colunas);
    int ApagaTaxaTransferencia(int iCodConta);
    // Entry iCodConta only while it belongs to the insurer's receipt iCodReceb; the rows removed.
    int ApagaDoRecebimentoSeguradora(int iCodConta, int iCodReceb);
    // The instalments of series iCodParc that an edit or a delete of instalment iCodConta
    // reaches: "ESSA" that one, "TODAS" the series, "FUTURAS" it and the later ones (keys at
    // least its own), "ANTERIORES" it and the earlier ones; an unknown scope reaches none. The
    // keys in key order, then the rows changed or removed.
    static QString CondicaoSerie(const QString& sOpcao);
    int AlteraSerie(const QString& sOpcao, int iCodConta, int iCodParc, const TLinhaDinheiro& colunas);
    int ApagaSerie(const QString& sOpcao, int iCodConta, int iCodParc);
    // The entries of the payments of every invoice holding service order iCodOs belong to
    // customer iCodCli.
    void PassaFaturasDaOsAoCliente(int iCodOs, int iCodCli);
    // The entries of the payments and of the change given (TAB_TROCO_FATURA.CM_COD_CONTA) of every
    // invoice holding counter sale iCodVnd belong to customer iCodCli.
    void PassaFaturasDaVendaAoCliente(int iCodVnd, int iCodCli);
    // The entries of supplier iCodOrigem belong to iCodDestino (the supplier merged into another);
    // the rows changed.
    int PassaAoFornecedor(int iCodOrigem, int iCodDestino);
    // The no-cash change outflow of invoice iCodFatura (the entries whose CM_COD_TROCO is it):
    // its value and posted value become `valor`; the rows changed. Or it goes.
    int AlteraTrocoDaFatura(int iCodFatura, TCentavos valor);
    void ApagaTrocoDaFatura(int iCodFatura);

private:
    int altera(int iCodConta, const TLinhaDinheiro& colunas, const QString& sRestricao, const QVariantList& restricao = {});
    TDMPrincipal& m_p;
};
