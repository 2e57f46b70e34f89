#pragma once
// The finance entries of the older payables and receivables (TAB_CAD_CTA), posted a run of keys
// at a time: the move of an older database's ledger into the current one (TAB_CONTAS). One
// statement posts every row of the run the way the migration's walk posts each one alone: an
// account row under its category, description and kind, a cheque passed on to a supplier as a
// paid kind-3 entry; an internal move and a cheque of a supplier payment post nothing, a cheque
// whose payment row is missing is left with its reason. The lookups (found or made by name) are
// the caller's, asked once per distinct set of values in the order the rows first need them, so
// the codes and the rows they make are those the walk would make. Everything runs inside the
// caller's unit of work, marks included; a refused statement throws TErroBanco.
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

class TMigraFinancContas {
public:
    struct THierarquia {
        int iTipo = 0;
        int iCateg = 0;
        int iDescr = 0;
    };
    struct TBuscas {
        // An account row's category, description and kind from its older names (bRC: a receivable).
        std::function<THierarquia(const QString& sDesCri, const QString& sRefRen, bool bRC)> hierarquiaConta;
        // The hierarchy of the cheques passed on to suppliers.
        std::function<THierarquia()> hierarquiaCheque;
        // The origin or destination of that name and kind.
        std::function<int(const QString& sNome, int iTipo)> origem;
    };

    // sPasso names the step whose marks (TAB_MIGRA_DOC) say a row is done: marked rows are left alone.
    TMigraFinancContas(TDMPrincipal& principal, const QString& sPasso) : m_p(principal), m_sPasso(sPasso) {}

    // Posts and marks the unmarked older rows of keys iDe to iAte. The rows left as they were,
    // "key: reason", in key order.
    QStringList Lanca(int iDe, int iAte, const TBuscas& buscas);

    // The name an older payer is filed under: "NAO DEFINIDO" when blank, else its first 50 characters.
    static QString NomeOrigem(const QString& sForNec);

private:
    TDMPrincipal& m_p;
    QString m_sPasso;
};
