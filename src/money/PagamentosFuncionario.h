#pragma once
// The one writer of the staff payments (TAB_PGT_FUN): a payment is opened on the station that
// builds it (CM_CONEXAO holds its attachment until it is concluded), concluded there with its net
// amount, cancelled while open, removed once concluded, and left behind by a station that is gone.
// Its key comes from the payments' generator.
//
// Everything runs in the caller's unit of work. A row it refuses, or a refused statement, throws
// TErroBanco before anything is written.
#include "core/Dinheiro.h"

#include <QString>
#include <QVariant>

class QDate;
class QSqlDatabase;
class TDMPrincipal;

class TPagamentosFuncionario {
public:
    explicit TPagamentosFuncionario(TDMPrincipal& principal) : m_p(principal) {}

    // A payment sDes of professional iCodFun for month iMes of iAno, open on this station with
    // every total at zero; its key, or -1 when none can be had. A professional below 1, a month
    // outside 1..12 or no description is refused.
    int Abre(int iCodFun, const QString& sDes, int iMes, int iAno);
    // Concludes payment iCodPgt only while it is still open on this station: its net amount paid
    // on `data` out of account iCodBco by payment means iCodMeio (null: none), for month iMes of
    // iAno, with its remark (cut to the column's 255 characters). A negative net amount is
    // refused. The rows changed (0: gone or taken elsewhere).
    int Conclui(int iCodPgt, TCentavos liquido, const QDate& data, int iCodBco, const QVariant& iCodMeio, int iMes, int iAno,
                const QString& sObs);
    // Cancels payment iCodPgt while it is still open; removes it once concluded. The rows removed.
    int CancelaAberto(int iCodPgt);
    int ApagaConcluido(int iCodPgt);
    // The open payments of stations no longer attached; the rows removed.
    static int LimpaAbandonados(const QSqlDatabase& db);
    // An older payment brought over by the migration: a salary payment whose total is what it paid.
    void PassaASalario(int iCodPgt);
    // The payments out of account iCodAntiga are out of iCodNova (the account merged into
    // another); the rows changed.
    int PassaAConta(int iCodAntiga, int iCodNova);

private:
    TDMPrincipal& m_p;
};
