#pragma once
// What the parts of the services benchmark program share.
#include <QString>
#include <QTextStream>

struct TTamanhosServicos {
    int iServicos = 20000;
    int iInsumos = 200000;  // TAB_INSUMO_SV rows
    int iVeiculos = 200000; // TAB_VEC_SV rows
    int iPrecos = 30000;    // TAB_VAL_SV_FOR rows
};

// Makes ZAVOR.CDB in the folder with every schema script and fills it. 0 when done.
int GeraServicos(const QString& pasta, const TTamanhosServicos& t, QTextStream& saida);
