#pragma once
// The fuel data of a product (TAB_PROD_CMB, one row per product): its code in the fuel agency's
// list (ANP), the CODIF, the CIDE rate and the share of LPG and natural gas, NUMERIC(18,4).
// The register opens it with the product and the key of its row, or a key of 0 or less for none;
// a product that has a row is edited in it whatever key the opener gave, so it never gets two.
//
// Saving checks, in this order (notice under "Aviso", the save stops): the CIDE rate below zero,
// "A alíquota da CIDE não pode ser menor que zero."; the share below zero, "O % de GLP e GN não pode
// ser menor que zero."; then TLinhaTributo's own (the product, the columns, the key).
#include "taxes/LinhaTributo.h"

class TDMPrincipal;

class TProdCombustivel {
public:
    explicit TProdCombustivel(TDMPrincipal& principal);
    TLinhaTributo& Linha() { return m_linha; }
    void Abre(int icodEst, int iCodCombu);
    bool Salva() { return m_linha.Salva(); }

private:
    QString verifica();
    TLinhaTributo m_linha;
};
