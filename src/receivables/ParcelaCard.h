#pragma once
// A card payment taken outside the card terminal ("RECEBIMENTO EM CARTÃO", TFrmParcelaCard): one
// unsettled "CAR" row per parcel, carrying the card's fee, the value net of it and the day the
// operator settles that parcel. The settlement day list of a card ("30;30;30;") holds gaps: the
// first from the receipt date, each next one from the previous parcel's settlement; its count of
// ";" is the most parcels the card takes. The split cuts each share to the cent and gives the rest
// to the last parcel (100,00 in 3: 33,33 33,33 33,34).
#include "receivables/Parcelamento.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

class TParcelaCard : public Parcelamento::TParcelasCortadas {
public:
    explicit TParcelaCard(TDMPrincipal& principal) : m_p(principal) {}

    struct TCartao {
        int iCodCard = -1;
        QString sBandeira; // CM_BND_CARD
        QString sTipo;     // "DÉBITO", "CRÉDITO" or "PARCELA"
        double dTarifa = 0; // fee percent
        QString sRcbDia;   // settlement day gaps, each followed by ";"
        int iCodOpe = -1;
        QString sNomOpe;
        int iCodBnd = -1;
        int iCodBco = -1;
        // "brand - kind", as the list shows it
        QString Texto() const;
    };
    // Every registered card, by brand.
    static QList<TCartao> Cartoes(TDMPrincipal& principal);
    // The card of that key; false when there is none.
    static bool Cartao(TDMPrincipal& principal, int iCodCard, TCartao& cartao);

    // The most parcels the list allows: its count of ";".
    static int MaxParcelas(const QString& sRcbDia);
    // The value net of the fee, in cents: v − v × fee ÷ 100, rounded to the cent.
    static TCentavos Liquido(TCentavos iValor, double dTarifa);
    // The settlement date of parcel k (from 1) from `base`: base + entry k days. A list with fewer
    // entries ("A BANDEIRA selecionada não possui a quantidade de parcelas necessárias para essa
    // operação.") or an entry that is no whole number ("Problemas no preenchimento do:
    // RECEBIMENTO/DIA - para a Bandeira selecionada.") is told and gives `hoje`.
    QDate DataParcela(const QString& sRcbDia, int k, const QDate& base, const QDate& hoje);
    // The settlement dates of n parcels, the first one given, each next one its gap after the last.
    QList<QDate> Liquidacoes(const QString& sRcbDia, const QDate& primeira, int n);

    TModoParcela modo;

    // the split of the last launch comes from TParcelasCortadas; the count was more than the card takes: the window puts "1" back
    bool bVoltaUmaParcela = false;

    // "F2 - Lançar parcelas". The refusals, in order, each told: the count; the receipt date after
    // the first settlement; the amount; no registered card chosen ("Selecione uma BANDEIRA que esteja
    // cadastrada. ..."); more parcels than the card's list (with the question whether to open the
    // card register); the customer's limit for "CAD" (a "DÉBITO" card) or "CAC". Then every parcel
    // in one unit of work. The number of rows written, -1 after a refusal. Throws TErroBanco;
    // nothing stays then.
    int Lanca(int iCodCard, const QString& sNumApr, const QString& sParcelas, const QDate& dataReceb,
              const QDate& bomPara, const QString& sValor, bool bFluxo);

private:
    int recusa(Parcelamento::TCampo campo);
    TDMPrincipal& m_p;
};
