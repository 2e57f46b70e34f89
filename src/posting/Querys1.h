#pragma once
// The shared posting module: made at start, owned by the main module.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QHash>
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
    // The module's posting module (DM1), made on first use for a module that has none yet.
    static TFrmQuerys1& De(TDMPrincipal& principal);

    // Fills the main module's online-service settings from the installation's settings
    // (section "Online" of Instalacao.ini; passwords are kept there encrypted).
    void obteminfo();

    // Whether the customer's debts block new business with him (posting/CliBloq.h): never when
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
    void LancaSaldoInicial(int iCodBco, const QDateTime& Data, TCentavos valor);

    // ---- finance entries of customer payments (Querys1Recebimento.cpp) ----

    // Brings the finance entry (TAB_CONTAS) of one payment row (TAB_PGT_VND, read back by its key)
    // in line with it: one entry per payment, found by CM_COD_PGT, edited when there is one.
    // Vouchers ("VAL") never have one; another kind with CM_LAN_FLX "N" loses it; cash ("DIN")
    // is posted only when it belongs to an order, sale or loose receipt (and CM_LAN_FLX is not
    // "N") or else to an invoice. An entry that stops being "PAGO" loses its CM_DAT_LANC and, for
    // a bank slip, its child entries (fee, interest, discount). Nothing happens while the finance
    // module is off, for a missing row or a key below 1. Stations posting one payment at once wait
    // for each other on the payment row, so it never gets two entries. One unit of work (joining
    // the caller's); a refused statement throws TErroBanco. The key of the entry it posted; -1
    // when it posted none (the module off, a payment without one, one left as it was).
    int LancaRecebimento(int iCodPgt);
    // The same for the one-off move of older payments into the finance entries: cash is "PAGO"
    // even unsettled, a planned payment ("PRV") goes to account 1 and loose cash to the account
    // its day's cash was bled into, and a settled bank slip's older fee, interest and discount
    // rows (TAB_CAD_CTA) become its child entries, made again on each call.
    void LancaRecebimentoMigracao(int iCodPgt);
    // While it lives, LancaRecebimentoMigracao posts the older payments one after another as one
    // job: the customers' category and description and each day's bleed account are read once
    // (the job writes none of them), and the payment row is not locked first, the migration running
    // with no other station attached. Each entry is the one the call alone would post.
    class TLoteRecebimentosMigracao {
    public:
        explicit TLoteRecebimentosMigracao(TFrmQuerys1& q);
        ~TLoteRecebimentosMigracao();
        TLoteRecebimentosMigracao(const TLoteRecebimentosMigracao&) = delete;
        TLoteRecebimentosMigracao& operator=(const TLoteRecebimentosMigracao&) = delete;

    private:
        TFrmQuerys1& m_q;
    };
    // Deletes the payment's finance entries (with their child entries). Nothing for a key below 1,
    // which is no payment's. One unit of work; throws TErroBanco.
    void ApagaLancRecebimento(int iCodPgt);
    // The bank account into which the cash of that day was bled: that of the first cash bleed of
    // the older ledger (TAB_CAD_CTA) on that day or later, or 1 (the internal cash) without one.
    int DevolveCodBcoDin(const QDateTime& datapgt);

    // ---- cash days, cash movements and transfers (Querys1Caixa.cpp) ----

    // The automatic cash desk: one register (CM_CXA_AUTO) takes every receipt without anybody
    // opening or closing it. Its day opens with the first document of a date and is closed, with
    // everything it holds bled out, by the first call on a later date. Every operation below that
    // writes is one unit of work (the caller's, when it has one) and throws TErroBanco on a
    // refused statement, leaving nothing of itself behind.

    // What a register holds on one of its days, in cents. A missing day row counts zero opening
    // amounts; the movements, transfers and change of that day key are still summed.
    struct TTotaisCaixa {
        TCentavos dTotDinCxa;      // cash, bled at closing: opening cash + DIN + REF - DTR - SDIN
        TCentavos dDinRealCxa;     // change fund: dTotDinSupriCxa - dTrocoDinExtra - transfers SGR
        TCentavos dTotDinSupriCxa; // opening change fund + transfers SUP
        TCentavos dTrocoDinExtra;  // change paid out in cash that day (TAB_TROCO_DIN)
        TCentavos dTotCardCxa;     // opening cards + CAR - SCAR
        TCentavos dTotChqCxa;      // opening cheques + CHQ - SCHQ
        TCentavos dTotBltCxa;      // bank slips received (BLT)
        TCentavos dTotCartCxa;     // orders and sales the register sent to the portfolio, any day
    };
    TTotaisCaixa TotaisEmCaixa(int iCodCxa, int iCodDiaCxa);

    // The automatic register's open day, kept in the main module's iCodMovCxaAuto and returned:
    // a day of an earlier date is closed first (FecharCaixaAutomatico), and a register without an
    // open day gets one dated with the server's date, zero amounts, opened by iCodLogado. Stations
    // opening it at once get one day: each opens it only with the register's row locked.
    // Throws TErroBanco when the register named in the settings does not exist.
    int DiaMovimentoCaixaAutomatico();
    // Closes the automatic register's open day when its date is past, or at once when forced:
    // at that day's 23:59:59 the cash, cards, cheques and bank slips it holds are bled out
    // (movements "FECHAMENTO DE CAIXA", one bleed row, the cash into account 1), its cards and
    // cheques handed to their accounts, the portfolio marks cleared and the day and register
    // closed. All or nothing; a day another station is closing is left to it.
    void FecharCaixaAutomatico(bool bFechaForcado);
    // What a closing hands on from the register: its card receipts to their operators' accounts
    // (bCartoes; a receipt whose operator names no account stays) and its cheques to account 1
    // (bCheques), each leaving the register. Runs in the caller's unit of work.
    void EntregaRecebimentos(int iCodCxa, bool bCartoes, bool bCheques);
    // The orders and sales the register sent to the portfolio lose its mark.
    void LiberaCarteira(int iCodCxa);
    // One cash movement with the rows its kind brings along: "DTR" supplies a change fund that
    // went below 0 (payment row, supply row, movement "REF"); "DIN" is bled at once when the
    // settings say "SEMPRE" or in correction mode (bleed row, movement "SDIN"); "REF" writes the
    // supply's account row and, in normal mode, its "TRC" transfer from account 1; "SDIN" writes
    // its account row on the bleed account. Normal mode: the automatic register and its day
    // (iCodMovCxaAuto, which must still be open; icodCxa, iCodDiaCxa and Data are not used).
    // Correction mode (bCorrecao): register icodCxa, day iCodDiaCxa, account rows dated Data.
    void GravaMovCaixa(const QString& sTipoMov, const QString& sObs, int iCodFatura, int iCodPgt, TCentavos valorMov,
                       bool bCorrecao, int icodCxa, int iCodDiaCxa, const QDate& Data);
    // One movement row of a register's day and nothing more (the cash screen's writer: its
    // follow-ups, if any, are its caller's; TMovimentosCaixa::GravaNoDia, money/MovimentosCaixa.h),
    // dated with the server's time and signed by the signed-in user. The day is held open for it, so a movement for a day another station has
    // closed is refused (TErroBanco). Returns the movement's key.
    int GravaMovCaixaDia(int iCodCxa, int iCodDiaCxa, const QString& sTipoMov, const QString& sObs, int iCodFatura,
                         int iCodPgt, TCentavos valor);
    // The cash payment row of a supply of register iCodCxa: "DIN", settled today, belonging to
    // no document, customer or account, not posted to finance, remark "SUPRIMENTO DE CAIXA"; its
    // key from GEN_COD_PGT. Returns the key; throws TErroBanco when none can be had or refused.
    int GravaPgtSuprimento(int iCodCxa, TCentavos valor);
    // A transfer between account iCodBco and register iCodCxa (towards the register when
    // bParaCaixa), dated with the server's date, or with Data for the migration. Only kind "TRC"
    // keeps the invoice; the others store -1. Returns the new transfer's key.
    int LancaTransferenciaCaixa(int iCodBco, int iCodCxa, int iCodDiaCxa, int iCodFatura, TCentavos valor, bool bParaCaixa,
                                bool bFechamento, const QString& sTipo, const QString& sHistorico);
    int LancaTransferenciaCaixaMigracao(int iCodBco, int iCodCxa, int iCodDiaCxa, int iCodFatura, TCentavos valor,
                                        bool bParaCaixa, bool bFechamento, const QString& sTipo,
                                        const QString& sHistorico, const QDateTime& Data);
    // Brings the closing change transfer ("TRC", CM_FECHAMENTO_CXA "S") of a closed day in line
    // with the change paid out that day: the shortfall of the change fund, or none when the fund
    // is not below 0. An open day, or a negative change total, is left as it is.
    void AjustaDiaCaixa(int iCodCxa, int iDiaCxa);
    // Whether the day of that register is closed; false when there is no such day.
    bool DiaDeCaixaFechado(int iCodCxa, int iDiaCxa);
    // The day a payment of register iCodCxa is booked onto, held open for the caller's unit of
    // work so that a closing on another station waits for the booking (and counts it) or has
    // closed the day before it: iCodDiaCxa while it is open, else the register's open day (a day
    // closed while a receiving window was open: what it takes lands on the day open now). A day
    // key that names no day of the register (no register or no day, as in no-cash mode) is
    // returned as it is. Throws TErroBanco, nothing booked, when the day is closed and the
    // register has no open day.
    int DiaAbertoParaLancar(int iCodCxa, int iCodDiaCxa);

    // The open day the last closing check found; a movement in normal mode goes there while the
    // main module knows no day.
    int iCodMovCxaAuto = -1;

    // ---- supplier payments and staff loans (Querys1Fornecedor.cpp) ----

    // Keeps the finance entry of one part of a supplier payment (TAB_FOR_PGT_FORNEC by
    // CM_COD_FOR_PGT) in step with the part: an expense of kind 3, "COMPRAS" / "ENTRADA DE
    // PRODUTOS", of the payment's supplier, "PAGO" while the part is settled. A part has at most
    // one entry (CM_COD_PGT_FOR): posting it again edits it, and stations posting one part at once
    // wait for each other on the part's row. An entry that leaves "PAGO" loses its payment date,
    // and a bank slip's dependent entries (fees, interest, discounts) go with it. Credit-card
    // ("CCR") and supplier-credit ("CRD") parts, and a missing part, post nothing. One unit of
    // work (the caller's when it has one); throws TErroBanco.
    void LancaPagtoFornec(int iCodPgt);
    // Posts one new finance entry, paid, for a staff loan (TAB_EMPRESTIMO_FUN): kind 4, "SALARIO" /
    // "EMPRESTIMO", means 10, on the loan's date and account. Every call posts another entry; a
    // missing loan posts nothing. One unit of work; throws TErroBanco.
    void LancaEmprestimoFunc(int iCodEmprest);

    // ---- document status, portfolio, credit limit and paid-status checks (Querys1Verificacoes.cpp) ----

    // The payment control of a service order or a counter sale (TAB_CTR_PGT): paid = its settled
    // payments other than cards and cheques, plus every card and cheque payment; the control row
    // keeps paid and the rest (a sale's rest less its discount too). An order's CM_STA_TUS then
    // becomes "OK" when paid covers the total (in cents), "PD" when not, empty without payments.
    // Nothing changes without the order (a sale missing says "Nenhuma Venda") or its control
    // row. One unit of work; throws TErroBanco.
    void StatusOS(int iCodOS);
    void StatusVnd(int iCodVnd);

    // A customer's portfolio after a recalculation: what is still to pay (open rows
    // less credit), the open rows, the credit left, the limit, the limit still free, the
    // cheques and slips given for the portfolio and not settled yet; and the closing day.
    struct TCarteira {
        TCentavos iSaldoPagarCart;
        TCentavos iSaldoUti;
        TCentavos iCreditoCart;
        TCentavos iLimite;
        TCentavos iLimiteDisp;
        TCentavos iTotSemBaixa;
        QString sDiasPgtCart;
    };
    // Settles the customer's open portfolio rows ("DPL" of TAB_PGT_VND), oldest due date first,
    // with what he paid towards the portfolio (TAB_PGT_DPL; unpaid slips only when the setting
    // CM_BLT_CART_PGO is not "False") less the rows already settled. The first row the credit
    // cannot cover stops the walk unless CM_CALC_CART is "QT". bGeral first reopens every row
    // and refreshes the status of each walked row's order. The customer's CM_CRE_DIT and
    // CM_SAL_DO are stored. One unit of work, the customer's row held meanwhile, so stations
    // recalculating one customer wait for each other; a refused statement throws TErroBanco and
    // leaves nothing changed. The result is also kept in Carteira.
    TCarteira NovoRecalcCart(int iCodCli, bool bGeral);
    TCarteira Carteira;
    // Leaves one portfolio row per sale and per service order of the customer, deleting the
    // repeated ones (the one of the lowest key stays). One unit of work; throws TErroBanco.
    void ApagaCartDuplic(int iCodCli);

    // The documents of an invoice (orders, sales, walk-in receipts) go from "QUITADA" to
    // "FATURADA" while its total and change exceed what was paid (cash, vouchers, cheques and
    // cards settled or not; slips and deposits once settled; planned and portfolio rows never),
    // and from "FATURADA" to "QUITADA" once paid covers them; documents in any other status stay.
    // Compared in cents. One unit of work; throws TErroBanco.
    void VerificaQuitados(int iCodFatura);
    // A supplier payment, and the purchase invoices it covers, "FATURADA" while its total exceeds
    // its lines (slips and deposits once settled), else "QUITADA". In cents; one unit of work.
    void VerificaQuitadosFornec(int iCodPgtFornec);
    // An insurer receipt "EM ABERTO" while what is to be received (its orders' total plus its
    // addition less its discount) exceeds its paid finance entries, else "QUITADA". In cents;
    // one unit of work.
    void VerificaQuitadosSeguradora(int iCodReceb);
    // Whether the order is in an insurer receipt.
    bool OsFaturadaSeguradora(int iCodOS);
    // The CEST of an NCM: the first row whose NCM is LIKE the code itself; else the first of the
    // patterns (its first 7 characters, then 6, 5 and 4 followed by "%"; only those longer than
    // 4) that finds rows decides: one row gives its CEST; several the one picked in TFrmSelCEST
    // while bEscolhe is set, else nothing. Empty when none fits.
    QString DevolveCest(const QString& sNCM);
    bool bEscolhe = false;
    // The account name (CM_NOME_CTA) of a bank or cash account; empty when there is none.
    QString DevolveNomeBco(int iCodBcoCta);


    // The customer's receiving limit for one kind (TAB_LIMITE_RECEB_CLI by CM_SIGLA) against what
    // he has open of it (Querys1Limite.cpp). The open amount is the sum of his unsettled
    // (CM_BAX_PGT "N" or null) payment rows of the kind; card payments are rows of kind "CAR",
    // so the debit-card limit "CAD" counts those whose CM_TIP_CARD is "DÉBITO" or null, and the
    // credit-card limit "CAC" the others. Amounts rounded as RoundTo2 rounds (the amount to use
    // comes in as the double typed or summed, and is rounded so here).
    struct TLimiteReceb {
        bool bTemLimite = false; // the customer has a limit row for the kind
        TCentavos iLimite;       // CM_LIMITE
        TCentavos iAberto;       // open amount of the kind
        TCentavos iUtilizar;     // the amount about to be used
        // Whether the payment may be recorded without a release: no limit, or the open amount
        // plus the new one not above the limit.
        bool Dentro() const { return !bTemLimite || iAberto + iUtilizar <= iLimite; }
    };
    // Only reads; the open amount is read only when there is a limit row.
    TLimiteReceb LimiteReceb(int iCodCli, const QString& sForma, double dUtilizar);
    // Whether a payment of dUtilizar of the kind sForma may be recorded for the customer. Within
    // the limit: true. Over it, the window TFrmBloqLimiteRecebCli (registered by class name, with
    // the properties iCodCli, dUtilizar and sForma) is shown modally; the answer is its choice,
    // true only after an authorised "Desbloquear". A refused statement throws TErroBanco.
    bool TemLimite(int iCodCli, const QString& sForma, double dUtilizar);

private:
    // The key of the row of sTabela matching every column of `chave`; a missing row is inserted
    // with `chave` and `extras`, its key from InsereIncrementa.
    int devolveCodigo(const QString& sTabela, const QString& sCampo, const QList<QPair<QString, QVariant>>& chave,
                      const QVariantMap& extras);

    // ---- private: finance entries of customer payments ----

    // LancaRecebimento and its migration twin, which differ only where bMigracao says.
    int lancaRecebimento(int iCodPgt, bool bMigracao);
    // The migration twin's child entries of a settled bank slip's entry, from its older rows.
    void filhasDoBoletoMigrado(int iCodPgt, int iCodConta);
    // What a TLoteRecebimentosMigracao keeps while it lives (bAtivo).
    struct TLoteMigracao {
        bool bAtivo = false;
        int iCodCateg = 0, iCodDescr = 0; // 0: not read yet
        QHash<QDate, int> bancoDoDia;
    };
    TLoteMigracao m_loteMigracao;

    // ---- private: cash days and movements ----

    struct TMovCaixa; // where a movement goes and what its follow-ups carry (Querys1Caixa.cpp)
    int caixaAutomatico();
    int diaAberto(int iCodCxa, QDate* dia = nullptr);
    int gravaMovimento(const TMovCaixa& m, const QString& sTipoMov, const QString& sObs, int iCodFatura, int iCodPgt,
                       TCentavos valor);
    // The movement row alone, and the day it goes to held open (false when it is not open).
    int insereMovimento(const TMovCaixa& m, const QString& sTipoMov, const QString& sObs, int iCodFatura, int iCodPgt,
                        TCentavos valor);
    bool seguraDia(int iCodCxa, int iCodDiaCxa);
    int lancaTransferencia(int iCodBco, int iCodCxa, int iCodDiaCxa, int iCodFatura, TCentavos valor, bool bParaCaixa,
                           bool bFechamento, const QString& sTipo, const QString& sHistorico, const QDate& data);
    // Inserts a row whose key (sCampo) comes from InsereIncrementa; throws TErroBanco when refused.
    int insereLinhaCaixa(const QString& sTabela, const QString& sCampo, const QVariantMap& valores);

    // ---- private: supplier payments and staff loans ----

    // Writes one finance entry with the columns given: a new row (its key from InsereIncrementa)
    // when iCodConta is -1, else the row of that key. Returns the row's key; throws TErroBanco.
    int gravaContaSaida(int iCodConta, const QList<QPair<QString, QVariant>>& colunas);

    // ---- private: checks ----

    TDMPrincipal& m_principal;
};
