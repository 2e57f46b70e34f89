#pragma once
// The product a per-product tax window edits, as its read-only group "PRODUTO" shows it: the
// register's description, unit and codes, and the manufacturer's name (CM_DES_FAB of the product's
// CM_COD_FAB), empty when the product has none or it is not registered.
#include <QString>

class TDMPrincipal;

struct TProdutoTributo {
    bool bExiste = false;
    QString sDescricao;     // CM_DES_PROD
    QString sUnidade;       // CM_UNI_DAD
    QString sCodLoja;       // CM_COD_AUT
    QString sCodFabricante; // CM_COD_FOR
    QString sCodBarras;     // CM_COD_BAR
    QString sFabricante;
};

TProdutoTributo LeProdutoTributo(TDMPrincipal& principal, int iCodEst);
