#pragma once
// The finance entries of the older customer payments, posted a run of keys at a time: the move
// of an older database's receipts into the ledger (TAB_CONTAS). One statement posts every plain
// payment of the run the way TFrmQuerys1::LancaRecebimentoMigracao posts each one alone; the
// payments that need more than one new row (an entry already there, a settled slip with its
// older fee, interest and discount rows) are told to the caller, who posts them one by one first.
// Everything runs inside the caller's unit of work; a refused statement throws TErroBanco.
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;

class TMigraFinancRecebimentos {
public:
    // sPasso names the step whose marks (TAB_MIGRA_DOC) say a payment is done: marked payments
    // are left alone.
    TMigraFinancRecebimentos(TDMPrincipal& principal, const QString& sPasso) : m_p(principal), m_sPasso(sPasso) {}

    // What a run of keys iDe to iAte needs before its statement, read in one walk: the unmarked
    // payments the one statement does not post (those that already have an entry and the settled
    // bank slips), in key order, and the days of its unmarked loose cash, in order.
    struct TRodada {
        QList<int> umAUm;
        QList<QDate> dias;
    };
    TRodada Le(int iDe, int iAte);
    // Whether the one statement has a payment of those keys to post.
    bool HaLancaveis(int iDe, int iAte);
    // Posts the unmarked plain payments of keys iDe to iAte that have no entry yet, under the
    // category and description given, loose cash to the account `bancoDoDia` gives for its day
    // (called once per day of `dias`, the run's days Le gave). The rows posted.
    int Lanca(int iDe, int iAte, int iCodCateg, int iCodDescr, const QList<QDate>& dias,
              const std::function<int(const QDate&)>& bancoDoDia);

private:
    TDMPrincipal& m_p;
    QString m_sPasso;
};
