#pragma once
// What the address helpers of the shared module answer: a municipality of TAB_MUN_CIP (the
// municipality picker's choice, the city an address lookup matched) and the address a postal-code
// lookup found. Each is returned to its caller, never left in the module.
#include <QMetaType>
#include <QString>

struct TMunicipio {
    QString uf;   // CM_UF
    QString ibge; // CM_COD_IBGE
    QString nome; // CM_MUN_CIP
};
Q_DECLARE_METATYPE(TMunicipio)

struct TEnderecoCEP {
    QString sRua, sBairro, sCidade, sUF;
};
