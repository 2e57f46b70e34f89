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

#include <QDate>
#include <QString>
#include <QVariantList>

class QDate;

class QSqlDatabase;
class QSqlError;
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

    // Cash that enters register iCodCxa with no document behind it (a supply, a closing's
    // surplus): settled today, of no invoice, sale, customer, employee or account; CM_LAN_FLX as
    // bLancaFluxo says. Its key, or TErroBanco(sSemChave) when none can be had.
    int InsereDinheiroAvulso(int iCodCxa, TCentavos valor, bool bLancaFluxo, const QString& sObs, const QString& sSemChave);
    // These columns of payment iCodPgt; the rows changed.
    int Altera(int iCodPgt, const TLinhaDinheiro& colunas);
    // ---- the register of an order's receipts (receivables/ListaPgtOs) ----
    // Posts the row as the register frame posts its rows: the key from TDMPrincipal::Incrementa
    // (RegrasUnicas::InsereIncrementa: a key another station stored first draws the next). The
    // key, or -1 with the engine's text in *sErro and its error in *recusa (*sErro left empty
    // when no key could be had); a row refused as Insere refuses it has the refusal in *sErro.
    int InsereIncrementa(const TLinhaDinheiro& linha, QString* sErro = nullptr, QSqlError* recusa = nullptr);
    // These columns of every payment whose sColuna holds `valor` (the card, brand or operator
    // the payments copy renamed, or merged into another); the rows changed.
    int AlteraOnde(const QString& sColuna, const QVariant& valor, const TLinhaDinheiro& colunas);
    // The repair of older rows: every payment without an account (null, or 0 while iCodBco is an
    // account) takes iCodBco; the rows changed. On the repair engine's connection.
    static int PreencheContaVazia(const QSqlDatabase& db, int iCodBco);
    // Holds payment iCodPgt's row for the caller's unit of work (stations posting one payment
    // take turns on it); false when there is no such row.
    bool Prende(int iCodPgt);

    // ---- an invoice's payments while it is received, concluded or corrected ----
    // The payments the conclusion books on register iCodCxa (not yet processed, not planned)
    // follow its day iCodDiaCxa.
    void LevaAoDia(int iCodFatura, int iCodCxa, int iCodDiaCxa);
    // The vouchers spent, or every payment but the planned ones, are processed: they have their
    // movements now.
    void ProcessaVales(int iCodFatura);
    void ProcessaPagamentos(int iCodFatura);
    // No change is handed back out of the invoice's cash payments any more.
    void ZeraTrocoDinheiro(int iCodFatura);

    // Settles payment iCodPgt (CM_BAX_PGT "S" on `hoje`, good for `bomPara`) or takes the
    // settlement back, only while its settled flag is still sAntes ("S"/"N", null counting "N"):
    // two stations never settle one payment twice. The rows changed (0: another got there first).
    int Baixa(int iCodPgt, const QVariant& hoje, const QVariant& bomPara, const QString& sAntes);
    // Never a cheque passed on (a destination, or used in a supplier payment): that one comes back
    // by RetornaCheque, with its expense.
    int DesfazBaixa(int iCodPgt, const QString& sAntes);
    // A reopened slip's paid, fee and discount values back to 0.
    void ZeraValoresBaixa(int iCodPgt);
    // A slip settled by the bank's return file on `data` (settled and good for that day) with the
    // amount paid, the bank's fee and the discount the bank reports, only while it is not settled
    // yet; its value stays the receivable's; iCodRet, the return file's row (TAB_RET_LIDO) kept
    // with it. The rows changed (0: settled already, by hand or another station).
    int BaixaRetorno(int iCodPgt, const QDate& data, TCentavos pago, TCentavos tarifa, TCentavos desconto, int iCodRet = 0);
    // The same for a slip of the customers' portfolio (TAB_PGT_DPL, by CM_COD_PGT_DPL).
    int BaixaRetornoCarteira(int iCodPgtDpl, const QDate& data, TCentavos pago, TCentavos tarifa, TCentavos desconto);
    // A slip of value `valor` the bank paid only in part: it becomes the part paid (`parte` of its
    // value, settled as above) and a new open payment holds the rest, the same slip otherwise, for
    // the bank's later payment to settle. Only while it is unsettled and still of that value; the
    // rest's key (0: taken meanwhile, nothing changed).
    int BaixaRetornoParcial(int iCodPgt, const QDate& data, TCentavos valor, TCentavos parte, TCentavos pago, TCentavos tarifa,
                            TCentavos desconto, int iCodRet = 0);
    // Lowers a receipt from the value `antes` the cashier saw to `novo` (a card's net value to
    // `liquido`), only while it still has that value and is no cleared cheque; the rows changed.
    int ReduzValor(int iCodPgt, TCentavos antes, TCentavos novo, const QVariant& liquido);
    // The customer's portfolio rows ("DPL") all unsettled again, for a recalculation from scratch.
    void DesfazBaixaDuplicatas(int iCodCli);
    // A card or cheque receipt of kind sTipo written off as lost stays as cash, good for the day
    // it was taken, settled at `baixa` into the internal cash (account 1) that bears the loss, so
    // no card or cheque is left to be received; the rows changed.
    int TornaDinheiro(int iCodPgt, const QString& sTipo, const QDate& baixa);

    // The payments of every invoice holding service order iCodOs belong to customer iCodCli
    // (the order handed to another customer).
    void PassaFaturasDaOsAoCliente(int iCodOs, int iCodCli);
    // The same for the invoices holding counter sale iCodVnd.
    void PassaFaturasDaVendaAoCliente(int iCodVnd, int iCodCli);

    // ---- deposits carried from one invoice to another ----
    // The payments of deposit invoice iCodFaturaSinal move to iCodFatura, remembering where they
    // came from; the rows moved.
    int TrazSinal(int iCodFatura, int iCodFaturaSinal);
    // Back to their deposit invoices; or absorbed for good by iCodFatura, forgetting the one they
    // came from.
    void DevolveSinais(int iCodFatura);
    void AbsorveSinal(int iCodFatura, int iCodFaturaSinal);

    // ---- what the register hands on at a closing ----
    // Its card receipts go to their operators' accounts (a receipt whose operator names no
    // account stays); its cheques to account 1. bSoContados leaves the payments of an invoice
    // still in receiving (processed "N"), which the closing did not count.
    void EntregaCartoes(int iCodCxa, bool bSoContados);
    void EntregaCheques(int iCodCxa, bool bSoContados);

    // ---- the cheques of the cheque control (receivables/CtrChq) ----
    // Cheque iCodPgt passed on to sDestino (supplier iCodFor, -1 for a loose recipient), settled
    // on `hoje` and good for `bomPara`: only while it lies in the internal cash (account 1) and
    // was used in no supplier payment (CM_CHQ_PGT). The rows changed.
    // With sDestinoLido, only while the destination stored is still that one (trimmed; empty for
    // none): a destination another station gave meanwhile is not replaced.
    int PassaCheque(int iCodPgt, const QString& sDestino, int iCodFor, const QVariant& hoje, const QVariant& bomPara,
                    const QString* sDestinoLido = nullptr);
    // Taken back: no destination, unsettled, unless used in a supplier payment; the rows changed.
    int RetornaCheque(int iCodPgt);
    // Passed on to supplier iCodFor (sDestino his name) in a supplier payment: settled now, and
    // only while it has no destination, so of two stations passing one cheque the second
    // changes nothing. The rows changed.
    int PassaChequeFornecedor(int iCodPgt, const QString& sDestino, int iCodFor, const QVariant& agora);
    // Given back by its supplier payment: no destination, unsettled, free to be passed on again.
    int DevolveChequeFornecedor(int iCodPgt);
    // Moved to account iCodBco, unless used in a supplier payment; the rows changed.
    int MudaContaCheque(int iCodPgt, int iCodBco);

    // Removes payment iCodPgt; the rows removed.
    int Apaga(int iCodPgt);
    // The same unless it is a cheque already cleared (CM_CHQ_PGT "S") or a slip the bank paid
    // (settled "S"); or only while it also belongs to invoice iCodFatura.
    int ApagaNaoCompensado(int iCodPgt);
    int ApagaNaoCompensadoDaFatura(int iCodPgt, int iCodFatura);
    // Every payment of the invoice; its planned ones ("PRV"), all of them or only the
    // unprocessed; its unprocessed receipts of the receiving kinds that are no cleared cheque.
    void ApagaDaFatura(int iCodFatura);
    void ApagaPrevistosDaFatura(int iCodFatura, bool bSoNaoProcessados);
    void ApagaRecebimentosNaoProcessados(int iCodFatura);
    // The invoice's payments of kind sTipo but the slips the bank paid, only the unprocessed
    // (bSoNaoProcessados) and sparing cleared cheques (bPoupaCompensados) as asked.
    void ApagaFormaDaFatura(int iCodFatura, const QString& sTipo, bool bSoNaoProcessados, bool bPoupaCompensados);
    // A service order's payment iCodPgt, or all its payments of kind sTipo; the rows removed. A
    // cheque used in a supplier payment and a slip the system issued that is settled (paid at the
    // bank) stay (PoupadoNaOs).
    int ApagaDaOs(int iCodPgt, int iCodOs);
    int ApagaDaOsPorTipo(int iCodOs, const QString& sTipo);
    // The condition of a service order's payment those deletions spare, on columns of TAB_PGT_VND
    // (with one bound value: the slip kind).
    static QString PoupadoNaOs();
    // The rows an older program marked for deletion (kind "DEL") and left behind.
    void ApagaMarcadosParaApagar();

private:
    TDMPrincipal& m_p;
};
