#pragma once
// A customer with one of the customer's vehicles: what the customer-and-vehicle picker chooses for
// a new service order, budget, agenda event or gas-conversion record, what the customer register
// opened for that picker hands back, and whom a new document the main window opens later is for.
// Handed to whoever asked, never left in the module.
#include <QMetaType>
#include <QString>

struct TClienteEscolhido {
    int iCodCli = 0;  // CM_COD_CLI
    int iCodCtr = 0;  // the vehicle: CM_COD_CTR of TAB_CTR_CLI_VEC
    QString sNome;    // the customer's name as shown (CM_RAZ_SOC, or the order's CM_NOM_CLI)
    QString sDica;    // "Veiculo :" + model + line break + "Placa :" + plate
};
Q_DECLARE_METATYPE(TClienteEscolhido)
