#pragma once
// A product's manufacturer as the stock windows show it: CM_DES_FAB of TAB_CAD_FAB for that code;
// empty for no code (0 or below) or a code without a row.
#include <QString>

class TDMPrincipal;

QString NomeFabricante(TDMPrincipal& principal, int iCodFab);
