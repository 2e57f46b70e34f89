#pragma once
// The cash supply ("SUPRIMENTO DE CAIXA"): money put into an open register during the day, taken
// from one of the company's bank or cash accounts. A supply writes a settled cash payment held by
// the register, the movement "REF", its row of TAB_REF_CXA, a settled payable on the source
// account and the transfer "SUP" from that account to the register; then the one-part receipt
// prints as this PC is set to print "SUPRIMENTO DE CAIXA".
//
// The whole supply is one unit of work, with the register's day held open for it: a failure
// leaves nothing, and a day another station has closed meanwhile takes no supply. The receipt
// prints after the commit; a printer failure leaves the supply stored.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDMPrincipal;
class TPrintGNRDialog;
struct TRotinasRecibo;

// What the supply receipt shows; the date and time are the server's when it is made.
struct TReciboSuprimento {
    QString sCaixa;
    TCentavos iValor;
    QString sObs;
    QDateTime dataHora;
};

// What a supply wrote.
struct TSuprimentoLancado {
    int iCodRef = -1;    // its TAB_REF_CXA row
    int iCodPgt = -1;    // its cash payment
    int iCodMov = -1;    // its "REF" movement
    int iCodBco = -1;    // the source account
    int iCodTransf = -1; // its "SUP" transfer
};

class TSuprimento {
public:
    explicit TSuprimento(TDMPrincipal& principal);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;

    // The register's description (CM_DES_CXA of the open register), upper case.
    QString DescricaoCaixa();
    // The names offered when the window opens: accounts by CM_COD_BCO, blank names left out.
    QStringList Contas();
    // Every account's name by CM_COD_BCO, blanks included: the list once it has been dropped down.
    QStringList TodasContas();
    // The first account of that name (by CM_COD_BCO); -1 when there is none.
    int CodigoConta(const QString& sNome);

    // "Lançar": each refusal with its notice writes nothing (an amount that is no number; not
    // above 0 once rounded to the cent; no account named; no account of that name; screen 3
    // refused; a day no longer open). Otherwise the supply is booked, "SUPRIMENTO lançado com
    // sucesso." told and the receipt printed. *pFoco tells the window which box to focus after
    // a refusal (1 the amount, 2 the account list). True when booked; its rows in Lancado().
    // Throws TErroBanco when the database refuses a statement (nothing stays).
    bool Lanca(const QString& sValor, const QString& sConta, const QString& sObs, int* pFoco = nullptr);
    const TSuprimentoLancado& Lancado() const { return m_lancado; }

    // The receipt's routines for the print family: roll text, thermal blocks, report.
    static TRotinasRecibo Rotinas(TDMPrincipal& principal, const TReciboSuprimento& recibo);
    // One copy's roll lines for 32, 40, 48 or 60 columns, the cut included.
    static void EscreveRecibo(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TReciboSuprimento& recibo);
    // The Bematech and Daruma blocks (48 columns, lines ended by a line feed).
    static QStringList BlocosRecibo(const TReciboSuprimento& recibo);

private:
    TDMPrincipal& m_p;
    TSuprimentoLancado m_lancado;
};
