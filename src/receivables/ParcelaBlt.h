#pragma once
// A payment by bank slips not issued here ("RECEBIMENTO EM BOLETO", TFrmParcelaBlt): one
// unsettled "BLT" row per instalment of a slip plan (TAB_PARC_BLT, edited in TFrmEdtParcelaBlt
// when there are several). The account is the internal one, or the one typed or chosen by name; a
// name of no account is refused. The plan and the rows are written together or not at all.
#include "receivables/EdtParcelaBlt.h"
#include "receivables/Parcelamento.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

class TParcelaBlt {
public:
    explicit TParcelaBlt(TDMPrincipal& principal) : m_p(principal) {}

    TModoParcela modo;

    // what Prepara worked out
    int iNumParc = 0;
    TCentavos iTotal;
    TCentavos dTotal;
    int iCodBco = -1;
    Parcelamento::TCampo campoRecusado = Parcelamento::TCampo::Nenhum;

    // The checks of "F2 - Lançar parcelas", in order, each told: an unknown account; the count
    // ("maior que 1(um)" below 1); the receipt date after the first due date; the amount ("O valor
    // total do parcelamento está incorreto." for an empty or no number); the customer's limit for
    // "BLT". The number of instalments, -1 after a refusal.
    int Prepara(const QString& sConta, const QString& sParcelas, const QDate& dataReceb, const QDate& bomPara,
                const QString& sValor);
    // The plan of one instalment: "1/1", the whole amount, the slip number as typed.
    QList<TParcelaBoleto> UmaParcela(const QDate& bomPara, const QString& sNumDoc) const;
    // The plan (stored as a new group) and one payment row per instalment, in one unit of work;
    // the rows' keys. Throws TErroBanco; nothing stays then.
    QList<int> Grava(const QList<TParcelaBoleto>& plano, const QDate& dataReceb, bool bFluxo);
    // The group the last Grava stored.
    int iCodCtr = -1;

private:
    int recusa(Parcelamento::TCampo campo);
    TDMPrincipal& m_p;
};
