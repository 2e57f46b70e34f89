#pragma once
// The statement of one cash day (the procedure EXTRATO_CAIXA) and the cash days a chooser lists.
#include "core/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TDMPrincipal;

// One statement row. bValor is false for a kind the statement does not know
// (no value shown).
struct TLinhaExtrato {
    QString sTipo;
    QDateTime data;
    QString sMovimento;
    bool bValor = true;
    TCentavos iValor, iCredito, iDebito;
    TCentavos iSaldoDin, iSaldoCar, iSaldoChq, iSaldoBlt, iSaldoDep;
    QString sDetalhes;
};

// A cash day as the chooser lists it.
struct TDiaDeCaixa {
    int iCodDia = 0;
    QString sCaixa;
    QDate data;
    QDate fechado; // invalid while open
};

namespace ExtratoCaixa {
// The statement of the day. Throws TErroBanco.
QList<TLinhaExtrato> Extrato(TDMPrincipal& principal, int iCodDia);
// "register - dd/mm/yyyy" of the day; empty for no such day.
QString DescricaoDia(TDMPrincipal& principal, int iCodDia);
// The cash days of one register (-1 all), of the period unless bSemPeriodo.
QList<TDiaDeCaixa> Dias(TDMPrincipal& principal, int iCodCxa, bool bSemPeriodo, const QDate& ini, const QDate& fim);
} // namespace ExtratoCaixa
