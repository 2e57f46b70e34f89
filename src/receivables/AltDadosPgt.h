#pragma once
// "ALTERAR DADOS DO RECEBIMENTO" (window TFrmAltDadosPgt) over one payment row: the panels the
// opener asks for (good-for date, reminder, card fee, cheque number, account, note). Saving
// refuses a negative fee ("A tarifa não pode ser menor que zero."), an account name no
// account has ("Banco/Conta não encontrado. Tente novamente.") and a new good-for date of a slip
// issued under a registered agreement (the bank keeps its due date) before anything is written;
// then the row (a card's net value worked out again from the fee), its finance entry and, for an
// issued bank slip, the slip's due date change in one unit of work.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

class TDMPrincipal;

struct TDadosPgt {
    QDate bomPara;
    QDate lembrete;
    double dTarifa = 0;
    QString sNumChq;
    QString sConta; // the account's name
    QString sObs;
};

class TAltDadosPgt {
public:
    TAltDadosPgt(TDMPrincipal& principal, int iCodPgt);

    bool bBomPara = false, bLembrete = false, bTarifa = false, bNumChq = false, bBancoConta = false, bObs = false;

    // The row as stored; false when there is none.
    bool Carrega(TDadosPgt& d);
    // The shown panels' values written; false on a refusal already told.
    bool Salva(const TDadosPgt& d);

private:
    TDMPrincipal& m_p;
    int m_iCodPgt;
};
