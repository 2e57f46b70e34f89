#pragma once
// A payment by post-dated cheques ("RECEBIMENTO EM CHEQUE", TFrmParcelaChq): one unsettled "CHQ"
// row per cheque, split as the card's parcels (cut to the cent, the rest to the last), each cheque
// good a calendar month after the previous one (clamped to the end of a shorter month) and
// numbered on from the first when its number is a whole number. The account credited is the
// internal one; in service-order mode an account typed or chosen by name instead, and a name of no
// account is refused.
#include "receivables/Parcelamento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

class TParcelaChq : public Parcelamento::TParcelasCortadas {
public:
    explicit TParcelaChq(TDMPrincipal& principal) : m_p(principal) {}

    // The bank names of TAB_BCO, by name.
    static QStringList Bancos(TDMPrincipal& principal);

    TModoParcela modo;

    int iCodBco = -1; // the account credited by the last launch

    // "F2 - Lançar parcelas". The refusals, in order, each told: an unknown account (service-order
    // mode); the count; the receipt date after the first good-for date; the amount; the customer's
    // limit for "CHQ". Then every cheque in one unit of work. The number of rows written, -1 after a
    // refusal. Throws TErroBanco; nothing stays then.
    int Lanca(const QString& sBanco, const QString& sAgencia, const QString& sNumChq, const QString& sParcelas,
              const QDate& dataReceb, const QDate& bomPara, const QString& sValor, const QString& sConta, bool bFluxo);

private:
    int recusa(Parcelamento::TCampo campo);
    TDMPrincipal& m_p;
};
