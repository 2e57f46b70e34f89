#pragma once
// What the window "CLIENTE - LIMITE DE RECEBIMENTO" shows of a payment over a customer's
// receiving limit, and its release. Nothing here writes to the database.
#include "core/Dinheiro.h"

#include <QString>

class TDMPrincipal;

class TBloqLimiteRecebCli {
public:
    explicit TBloqLimiteRecebCli(TDMPrincipal& principal) : m_p(principal) {}

    struct TDados {
        QString sCliente;   // the customer's CM_RAZ_SOC
        QString sForma;     // the kind's CM_DESCRICAO in TAB_FORMA_RECEBIMENTO (its abbreviation without a row)
        TCentavos iLimite; // as the limit check reads them (TFrmQuerys1::LimiteReceb)
        TCentavos iAberto;
        TCentavos iUtilizar;
    };
    TDados Dados(int iCodCli, const QString& sForma, double dUtilizar);

    // "Desbloquear": screen 244 (another user may authorise). Granted (true), the caller records
    // this one payment.
    bool Desbloquear();

private:
    TDMPrincipal& m_p;
};
