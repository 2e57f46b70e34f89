#pragma once
// The shared posting module: made at start, owned by the main module.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

class TFrmQuerys1 : public QObject {
    Q_OBJECT
public:
    explicit TFrmQuerys1(TDMPrincipal& principal, QObject* parent = nullptr);

    // Fills the main module's online-service settings from the installation's settings
    // (section "Online" of Instalacao.ini; passwords are kept there encrypted).
    void obteminfo();

    // Whether the customer's debts block new business with him (services/CliBloq.h): never when
    // his CM_BLOQ_SALDO is "N"; overdue debt under CM_BLOQ_CLI, open debt under CM_BLOQ_CLI_ABERTO.
    bool ClienteBloqueado(int iCodCli);
    bool ClienteDevedor(int iCodCli);
    bool ClienteEmAberto(int iCodCli);

    // Whether a document's invoice may be reopened: only an invoice of exactly one item, and that
    // item an order ("OS"), a deductible ("FRANQUIA") or a sale ("VENDA"). False for no invoice (-1).
    bool PodeReabrir(int iCodFatura);

    // Find-or-create lookups of the finance code tables: the key of the row whose name and kind
    // (and category) are those given, matched as the database compares them (nothing trimmed or
    // case-folded), or of a new row made for them (CM_FIXA "N": the system made it). A category or
    // description blank after trimming is "NAO INFORMADA"; an origin keeps its name as given.
    // Stations asking the same missing name at once get one row: the find and the insert run
    // with the table's row of TAB_GER_CHV locked, inside the caller's unit of work when it has one.
    // A refused statement throws TErroBanco.
    int DevolveCodCateg(const QString& sCateg, int iCodTipoCta);
    int DevolveCodDescr(const QString& sDescr, int iCodTipoCta, int iCodCateg);
    int DevolveCodOriDest(const QString& sDescr, int iCodTipoCta);

    // Keeps the opening-balance entry of a bank or cash account (the TAB_CONTAS row whose
    // CM_COD_SALDO_INI is the account) in step with the value: 0 removes it; a positive value is
    // kind 9 (other incomes), a negative one kind 10 (other outgoings), of the absolute amount,
    // under the category and description "SALDO INICIAL". One unit of work; throws TErroBanco.
    void LancaSaldoInicial(int iCodBco, const QDateTime& Data, double dValor);

    // ---- finance entries of customer payments (Querys1Recebimento.cpp) ----

    // Brings the finance entry (TAB_CONTAS) of one payment row (TAB_PGT_VND, read back by its key)
    // in line with it: one entry per payment, found by CM_COD_PGT, edited when there is one.
    // Vouchers ("VAL") never have one; another kind with CM_LAN_FLX "N" loses it; cash ("DIN")
    // is posted only when it belongs to an order, sale or loose receipt (and CM_LAN_FLX is not
    // "N") or else to an invoice. An entry that stops being "PAGO" loses its CM_DAT_LANC and, for
    // a bank slip, its child entries (fee, interest, discount). Nothing happens while the finance
    // module is off, for a missing row or a key below 1. Stations posting one payment at once wait
    // for each other on the payment row, so it never gets two entries. One unit of work (joining
    // the caller's); a refused statement throws TErroBanco.
    void LancaRecebimento(int iCodPgt);
    // The same for the one-off move of older payments into the finance entries: cash is "PAGO"
    // even unsettled, a planned payment ("PRV") goes to account 1 and loose cash to the account
    // its day's cash was bled into, and a settled bank slip's older fee, interest and discount
    // rows (TAB_CAD_CTA) become its child entries, made again on each call.
    void LancaRecebimentoMigracao(int iCodPgt);
    // Deletes the payment's finance entries (with their child entries). Nothing for a key below 1,
    // which is no payment's. One unit of work; throws TErroBanco.
    void ApagaLancRecebimento(int iCodPgt);
    // The bank account into which the cash of that day was bled: that of the first cash bleed of
    // the older ledger (TAB_CAD_CTA) on that day or later, or 1 (the internal cash) without one.
    int DevolveCodBcoDin(const QDateTime& datapgt);

    // ---- cash days, cash movements and transfers (Querys1Caixa.cpp) ----

    // ---- supplier payments and staff loans (Querys1Fornecedor.cpp) ----

    // ---- document status, portfolio, credit limit and paid-status checks (Querys1Verificacoes.cpp) ----


private:
    // The key of the row of sTabela matching every column of `chave`; a missing row is inserted
    // with `chave` and `extras`, its key from InsereIncrementa.
    int devolveCodigo(const QString& sTabela, const QString& sCampo, const QList<QPair<QString, QVariant>>& chave,
                      const QVariantMap& extras);

    // ---- private: finance entries of customer payments ----

    // LancaRecebimento and its migration twin, which differ only where bMigracao says.
    void lancaRecebimento(int iCodPgt, bool bMigracao);
    // The migration twin's child entries of a settled bank slip's entry, from its older rows.
    void filhasDoBoletoMigrado(int iCodPgt, int iCodConta);

    // ---- private: cash days and movements ----

    // ---- private: supplier payments and staff loans ----

    // ---- private: checks ----

    TDMPrincipal& m_principal;
};
