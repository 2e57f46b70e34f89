#pragma once
// What the card, cheque and bank-slip receipt dialogs share: the mode they write for (one service
// order, or one invoice in receiving on a cash day), the customer whose receiving limit is checked
// (the invoice's, or the order's own in service-order mode, so no mode escapes the limit), the
// typed count and amount, and the unit of work that writes all the rows of one launch.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDMPrincipal;

struct TModoParcela {
    bool bFatura = false; // invoice mode; otherwise the rows belong to iCodOs
    int iCodOs = -1;
    int iCodFatura = -1;
    int iCodCli = -1; // the invoice's customer (in service-order mode the order's is read)
    int iCodCxa = -1;
    int iCodDiaCxa = -1;
};

namespace Parcelamento {

// The field a refusal concerns, for the window's focus.
enum class TCampo { Nenhum, Parcelas, Datas, Valor, Cartao, Conta };

// The customer of the rows and of the limit: the invoice's, or CM_COD_CLI of the order (-1 when
// it has none).
int Cliente(TDMPrincipal& principal, const TModoParcela& modo);
// The first internal account (CM_CTA_INT "S" or "1"), -1 when there is none.
int ContaInterna(TDMPrincipal& principal);
// The typed count: a refusal told (sMenorQueUm below 1, caption "Aviso"; a text that is no whole
// number, caption "Informação") gives -1.
int LeParcelas(TDMPrincipal& principal, const QString& sParcelas, const QString& sMenorQueUm);
// The typed amount: empty, no number ("Valor incorreto") or not above zero refused with their
// notices, -1 cent. sVazio empty makes an empty text "no number" as well, with sInvalido.
TCentavos LeTotal(TDMPrincipal& principal, const QString& sValor, const QString& sVazio, const QString& sInvalido,
               const QString& sTituloInvalido);
// The receipt date after the first good-for date: "A data: BOM PARA - não pode ser menor que a
// data da parcela." (caption "Informação"), false.
bool DatasEmOrdem(TDMPrincipal& principal, const QDate& data, const QDate& bomPara);

// The numbers of n documents from the first: counting up when it is a whole number ("000123":
// 123, 124, 125), else the same text on every one. bMantemZeros (a cheque's number, printed on it
// with its zeros) counts up digits only in the width typed ("000123": 000123, 000124; "0999":
// 0999, 1000).
QStringList NumerosSeguidos(const QString& sPrimeiro, int n, bool bMantemZeros = false);

// The count, the receipt date against the first good-for date and the amount, in that order, each
// refusal told (LeParcelas, DatasEmOrdem, LeTotal) with the field it concerns in `campo`.
bool LeParcelamento(TDMPrincipal& principal, const QString& sParcelas, const QString& sMenorQueUm, const QDate& data,
                    const QDate& bomPara, const QString& sValor, const QString& sVazio, const QString& sInvalido,
                    const QString& sTituloInvalido, int& n, TCentavos& iTotal, TCampo& campo);

// The split of the card and cheque dialogs: the typed count, dates and amount read (their
// refusals told, "O TOTAL A SER PARCELADO deve ser preenchido." for an empty amount), then each
// share cut to the cent and the rest to the last (100,00 in 3: 33,33 33,33 33,34).
struct TParcelasCortadas {
    int iNumParc = 0;
    TCentavos dTotal;
    TCentavos dParc;    // each parcel but the last
    TCentavos dUltParc; // the last parcel
    QList<TCentavos> parcelas;
    TCampo campoRecusado = TCampo::Nenhum;
    bool Le(TDMPrincipal& principal, const QString& sParcelas, const QString& sMenorQueUm, const QDate& data,
            const QDate& bomPara, const QString& sValor);
};

// One payment row: the launch's own columns and values.
using TColunas = QList<QPair<QString, QVariant>>;
// Writes the rows in one unit of work, holding the invoice's row in invoice mode, each with the
// mode's columns (order and customer; or invoice, customer, cash register, cash day and "N"
// processed) and a key from GEN_COD_PGT, and posts each to finance in invoice mode
// (TFrmQuerys1::LancaRecebimento). `antes` runs first inside the same unit of work. Throws
// TErroBanco; nothing stays then.
QList<int> GravaPagamentos(TDMPrincipal& principal, const TModoParcela& modo, const QList<TColunas>& linhas,
                           const std::function<void()>& antes = {});

} // namespace Parcelamento
