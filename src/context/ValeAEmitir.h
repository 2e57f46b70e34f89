#pragma once
// A purchase voucher asked for but not yet issued: the change a voucher gives as a new voucher
// ("Novo vale compra" of the voucher-change dialog) is issued by the invoice's conclusion in its
// own unit of work, so a conclusion refused or undone leaves no voucher behind. The issue window
// fills it from what the user typed; nothing is asked for while iValor is 0.
#include "core/Dinheiro.h"

#include <QMetaType>
#include <QString>

struct TValeAEmitir {
    int iCodCli = -1;        // the voucher's customer, -1 none
    QString sNome, sCnpj, sObs;
    TCentavos iValor;
    bool bDevolucao = false; // printed at once on the report, one copy
    bool Pedido() const { return iValor.Positivo(); }
};
Q_DECLARE_METATYPE(TValeAEmitir)
