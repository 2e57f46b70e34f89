#pragma once
// The corrections invoice receiving made to payments and change already posted to a register
// (TAB_CORRECOES_CAIXA), for one register or all, over a period, newest first. Corrections of no
// register are never listed.
#include "core/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TDMPrincipal;

struct TLinhaCorrecao {
    int iCodigo = 0;
    QDateTime data;
    int iCodCxa = 0;
    QString sCaixa;    // first 50 characters of the register's description
    QString sTipoPgt;  // the kind's text, empty for an unknown or missing code
    QString sDescricao;
    QString sFeitoPor; // first 50 characters of the user's name; "---" without one
    TCentavos iValor;
};

class TRelatCorrecoes {
public:
    explicit TRelatCorrecoes(TDMPrincipal& principal);
    // iCodCxa -1: every register. Throws TErroBanco.
    QList<TLinhaCorrecao> Filtra(int iCodCxa, const QDate& ini, const QDate& fim);
    // PRV "PREVISTO", DIN "DINHEIRO", ... REF "SUPRIMENTO"; empty for any other code.
    static QString TipoPgt(const QString& sTipo);

private:
    TDMPrincipal& m_p;
};
