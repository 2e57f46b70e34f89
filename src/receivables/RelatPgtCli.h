#pragma once
// The rules of the customer payments report ("RELATÓRIO DE PAGAMENTOS DO CLIENTE", window
// TFrmRelatPgtCli, print TFrmDMImpPagtosCli): one customer's payment rows of every kind but the
// portfolio's ("DPL") in a period, each settled ("QUITADO"), open ("EM ABERTO") or overdue
// ("EM ATRASO") against the server's date, the status choices that list them, and the four
// totals in cents. A cash payment is good for the day it was made. Only reads; every value is
// bound.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

struct TFiltroPgtCli {
    int iCodCli = 0;
    bool bSemPeriodo = false;
    QDate dIni, dFim;
    bool bQuitados = true, bAberto = true, bAtraso = true;
    QDate hoje; // the server's date
};

struct TLinhaPgtCli {
    int iCodPgt = -1;
    QString sTipo;    // TIPO
    TCentavos iValor; // VALOR
    QString sParcela, sBaixa, sFluxo;
    QDate dData, dBomPara;
    int iCodBco = -1, iCodCli = -1, iCodFatura = -1;
    QString sTipoPgt;  // TipoPgt
    QString sSituacao; // situacao
    bool Quitado() const { return sBaixa == QLatin1String("S"); }
};

struct TTotaisPgtCli {
    TCentavos iGrade, iQuitado, iAberto, iAtraso;
};

struct TRelatorioPgtCli {
    QList<TLinhaPgtCli> linhas;
    TTotaisPgtCli totais;
};

class TRelatPgtCli {
public:
    explicit TRelatPgtCli(TDMPrincipal& principal) : m_p(principal) {}

    // The listed rows by payment date, then good-for date; none checked counts as all three.
    QList<TLinhaPgtCli> Linhas(const TFiltroPgtCli& f);
    // The four totals over the customer's rows of the period (the status choices decide which
    // count, "Na grade" the listed ones).
    TTotaisPgtCli Totais(const TFiltroPgtCli& f);
    // Both from one read of the customer's rows, as the window shows them together.
    TRelatorioPgtCli Le(const TFiltroPgtCli& f);

    // "DINHEIRO", "CARTÃO" ... "VALE COMPRA"; empty for any other code.
    static QString TipoPgt(const QString& sCodigo);
    // "QUITADO" when settled; otherwise "EM ATRASO" when the date is past the good-for date (or
    // there is none), else "EM ABERTO".
    static QString Situacao(const QString& sBaixa, const QDate& bomPara, const QDate& hoje);
    // Whether a row meets the status choices (all three: every row).
    static bool Mostra(const TLinhaPgtCli& l, const TFiltroPgtCli& f);
    // A CPF ("F") or CNPJ (any other kind) shown with its mask when it has its digits.
    static QString MascaraDocumento(const QString& sDoc, const QString& sPessoa);

private:
    QList<TLinhaPgtCli> todas(const TFiltroPgtCli& f);
    TDMPrincipal& m_p;
};
