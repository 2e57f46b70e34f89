#pragma once
// The one writer of the older ledger (TAB_CAD_CTA): the account side of every cash movement (the
// bleeds, supplies, surpluses and losses of the cash desk, the change handed back in cash), a bank
// slip's fee, interest and discount, a cheque passed on to a supplier, the bills to pay of a
// purchase entry. Its key comes from the ledger's generator (a duplicate key takes another). The
// columns are the caller's; amounts go in as TCentavos.
//
// Everything runs in the caller's unit of work. A row it refuses, or a refused statement, throws
// TErroBanco before anything is written.
#include "money/Linha.h"

#include <QString>
#include <QVariant>

class QDate;
class QSqlError;
class TDMPrincipal;

class TRazao {
public:
    explicit TRazao(TDMPrincipal& principal) : m_p(principal) {}

    // A row's kinds: "RC" money into its account, "PG" money out of it.
    static const QString kReceber;
    static const QString kPagar;
    // The characters a supplier's or customer's name (CM_FOR_NEC) keeps in the ledger.
    static constexpr int kTamFornecedor = 100;

    // The columns of a bank-side row of the cash desk: "CAIXA", settled, one instalment, an
    // internal move between cash and bank, dated `data`; sTipo kReceber into account iCodBco,
    // kPagar out of it.
    static TLinhaDinheiro LinhaCaixa(const QDate& data, const QString& sRefRen, const QString& sObs, const QString& sTipo,
                                     TCentavos valor, int iCodBco);

    // A new row of these columns; its key. A row whose kind (CM_TIP_CTA) is neither kReceber nor
    // kPagar, with no amount (neither CM_VAL_REAL nor CM_VAL_LAN), with a key of its own or with
    // a column name that is not a plain identifier is refused before anything is written;
    // sSemChave is the refusal when no key can be had.
    int Insere(const TLinhaDinheiro& linha, const QString& sSemChave = QString());
    // The same as the register frame posts its rows (payables/LancCtasFornec's bills): the key,
    // or -1 with the refusal or the engine's text in *sErro and its error in *recusa.
    int InsereIncrementa(const TLinhaDinheiro& linha, QString* sErro = nullptr, QSqlError* recusa = nullptr);
    // These columns of row iCodCta; a kind other than kReceber or kPagar, the key or a name that
    // is not a plain identifier is refused. The rows changed.
    int Altera(int iCodCta, const TLinhaDinheiro& colunas);
    // These columns of every row whose sColuna holds `valor` (an account's uses moved to
    // another); the rows changed.
    int AlteraOnde(const QString& sColuna, const QVariant& valor, const TLinhaDinheiro& colunas);
    // The amount paid (CM_VAL_LAN) of row iCodCta; a negative amount is refused. The rows changed.
    int AlteraValorLancado(int iCodCta, TCentavos valor);

    // The expense of cheque iCodChq passed on to supplier iCodFor (or a loose recipient) named
    // sDestino (cut to the column's 100 characters): paid out of the internal cash on `data`,
    // settled. A cheque key below 1 (the expense would go with no cheque) or a negative amount is
    // refused. Its key.
    int InsereChequeRepassado(int iCodChq, const QVariant& iCodFor, const QString& sDestino, TCentavos valor,
                              const QDate& data, const QString& sObs, const QString& sSemChave = QString());
    // The expense of cheque iCodChq passed on (it came back, or goes to another recipient).
    void ApagaDoCheque(int iCodChq);
    // The fee, interest and discount rows of payment iCodPgt (a bank slip no longer settled).
    void ApagaDoPagamento(int iCodPgt);
    // The rows mirroring the cash movements of payment iCodPgt (a bleed of a removed payment).
    void ApagaDosMovimentosDoPagamento(int iCodPgt);

    // The bills of purchase entry iCodNf name its supplier (sForNec, cut to the column's 100
    // characters, and iCodFor, null when below 1) and its number; the rows changed.
    int AlteraFornecedorDaEntrada(int iCodNf, const QString& sForNec, int iCodFor, const QString& sNrNf);
    // The bills of purchase entry iCodNf; the rows removed.
    int ApagaDaEntrada(int iCodNf);
    // The rows of supplier iCodOrigem belong to iCodDestino, named sNome (the supplier merged into
    // another); the rows changed.
    int PassaAoFornecedor(int iCodOrigem, int iCodDestino, const QString& sNome);

private:
    TDMPrincipal& m_p;
};
