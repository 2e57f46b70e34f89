#pragma once
// The statement of one cash day (the procedure EXTRATO_CAIXA) and the cash days a chooser lists.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TDMPrincipal;

// One statement row; amounts in cents. bValor is false for a kind the statement does not know
// (no value shown).
struct TLinhaExtrato {
    QString sTipo;
    QDateTime data;
    QString sMovimento;
    bool bValor = true;
    qint64 iValor = 0, iCredito = 0, iDebito = 0;
    qint64 iSaldoDin = 0, iSaldoCar = 0, iSaldoChq = 0, iSaldoBlt = 0, iSaldoDep = 0;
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
