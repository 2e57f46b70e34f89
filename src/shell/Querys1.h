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

    // ---- supplier payments and staff loans (Querys1Fornecedor.cpp) ----

    // ---- document status, portfolio, credit limit and paid-status checks (Querys1Verificacoes.cpp) ----


private:
    // The key of the row of sTabela matching every column of `chave`; a missing row is inserted
    // with `chave` and `extras`, its key from InsereIncrementa.
    int devolveCodigo(const QString& sTabela, const QString& sCampo, const QList<QPair<QString, QVariant>>& chave,
                      const QVariantMap& extras);

    // ---- private: finance entries of customer payments ----

    // ---- private: cash days and movements ----

    // ---- private: supplier payments and staff loans ----

    // ---- private: checks ----

    TDMPrincipal& m_principal;
};
