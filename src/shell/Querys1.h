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

    // ---- cash days, cash movements and transfers (Querys1Caixa.cpp) ----

    // The automatic cash desk: one register (CM_CXA_AUTO) takes every receipt without anybody
    // opening or closing it. Its day opens with the first document of a date and is closed, with
    // everything it holds bled out, by the first call on a later date. Every operation below that
    // writes is one unit of work (the caller's, when it has one) and throws TErroBanco on a
    // refused statement, leaving nothing of itself behind.

    // What a register holds on one of its days, in cents. A missing day row counts zero opening
    // amounts; the movements, transfers and change of that day key are still summed.
    struct TTotaisCaixa {
        qint64 dTotDinCxa = 0;      // cash, bled at closing: opening cash + DIN + REF - DTR - SDIN
        qint64 dDinRealCxa = 0;     // change fund: dTotDinSupriCxa - dTrocoDinExtra - transfers SGR
        qint64 dTotDinSupriCxa = 0; // opening change fund + transfers SUP
        qint64 dTrocoDinExtra = 0;  // change paid out in cash that day (TAB_TROCO_DIN)
        qint64 dTotCardCxa = 0;     // opening cards + CAR - SCAR
        qint64 dTotChqCxa = 0;      // opening cheques + CHQ - SCHQ
        qint64 dTotBltCxa = 0;      // bank slips received (BLT)
        qint64 dTotCartCxa = 0;     // orders and sales the register sent to the portfolio, any day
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
    // One cash movement with the rows its kind brings along: "DTR" supplies a change fund that
    // went below 0 (payment row, supply row, movement "REF"); "DIN" is bled at once when the
    // settings say "SEMPRE" or in correction mode (bleed row, movement "SDIN"); "REF" writes the
    // supply's account row and, in normal mode, its "TRC" transfer from account 1; "SDIN" writes
    // its account row on the bleed account. Normal mode: the automatic register and its day
    // (iCodMovCxaAuto, which must still be open; icodCxa, iCodDiaCxa and Data are not used).
    // Correction mode (bCorrecao): register icodCxa, day iCodDiaCxa, account rows dated Data.
    void GravaMovCaixa(const QString& sTipoMov, const QString& sObs, int iCodFatura, int iCodPgt, double dValorMov,
                       bool bCorrecao, int icodCxa, int iCodDiaCxa, const QDate& Data);
    // A transfer between account iCodBco and register iCodCxa (towards the register when
    // bParaCaixa), dated with the server's date, or with Data for the migration. Only kind "TRC"
    // keeps the invoice; the others store -1. Returns the new transfer's key.
    int LancaTransferenciaCaixa(int iCodBco, int iCodCxa, int iCodDiaCxa, int iCodFatura, double dValor, bool bParaCaixa,
                                bool bFechamento, const QString& sTipo, const QString& sHistorico);
    int LancaTransferenciaCaixaMigracao(int iCodBco, int iCodCxa, int iCodDiaCxa, int iCodFatura, double dValor,
                                        bool bParaCaixa, bool bFechamento, const QString& sTipo,
                                        const QString& sHistorico, const QDateTime& Data);
    // Brings the closing change transfer ("TRC", CM_FECHAMENTO_CXA "S") of a closed day in line
    // with the change paid out that day: the shortfall of the change fund, or none when the fund
    // is not below 0. An open day, or a negative change total, is left as it is.
    void AjustaDiaCaixa(int iCodCxa, int iDiaCxa);
    // Whether the day of that register is closed; false when there is no such day.
    bool DiaDeCaixaFechado(int iCodCxa, int iDiaCxa);

    // The open day the last closing check found; a movement in normal mode goes there while the
    // main module knows no day.
    int iCodMovCxaAuto = -1;

    // ---- supplier payments and staff loans (Querys1Fornecedor.cpp) ----

    // ---- document status, portfolio, credit limit and paid-status checks (Querys1Verificacoes.cpp) ----


private:
    // The key of the row of sTabela matching every column of `chave`; a missing row is inserted
    // with `chave` and `extras`, its key from InsereIncrementa.
    int devolveCodigo(const QString& sTabela, const QString& sCampo, const QList<QPair<QString, QVariant>>& chave,
                      const QVariantMap& extras);

    // ---- private: finance entries of customer payments ----

    // ---- private: cash days and movements ----

    struct TMovCaixa; // where a movement goes and what its follow-ups carry (Querys1Caixa.cpp)
    int caixaAutomatico();
    int diaAberto(int iCodCxa, QDate* dia = nullptr);
    int gravaMovimento(const TMovCaixa& m, const QString& sTipoMov, const QString& sObs, int iCodFatura, int iCodPgt,
                       qint64 iCentavos);
    int lancaTransferencia(int iCodBco, int iCodCxa, int iCodDiaCxa, int iCodFatura, qint64 iCentavos, bool bParaCaixa,
                           bool bFechamento, const QString& sTipo, const QString& sHistorico, const QDate& data);
    // Inserts a row whose key (sCampo) comes from InsereIncrementa; throws TErroBanco when refused.
    int insereLinhaCaixa(const QString& sTabela, const QString& sCampo, const QVariantMap& valores);

    // ---- private: supplier payments and staff loans ----

    // ---- private: checks ----

    TDMPrincipal& m_principal;
};
