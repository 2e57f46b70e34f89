/*
 * Describes the fuel row of a product to TLinhaTributo, chooses how to open it and adds two checks
 * on saving, which the row reaches through its Verifica hook.
 */
#include "taxes/ProdCombustivel.h"

#include "core/Utf8.h"

namespace {

TDefLinhaTributo defLinhaCombustivel()
{
    TDefLinhaTributo def;
    def.sTabela = s("TAB_PROD_CMB");
    def.sChave = s("CM_COD_CMB");
    def.bPorProduto = true;
    def.campos << s("CM_COD_ANP") << s("CM_COD_IF") << s("CM_ALQ_CIDE") << s("CM_MIX_GN");
    def.rotulos.insert(s("CM_COD_ANP"), s("Código ANP"));
    def.rotulos.insert(s("CM_COD_IF"), s("CODIF"));
    def.rotulos.insert(s("CM_ALQ_CIDE"), s("Alíquota da CIDE"));
    def.rotulos.insert(s("CM_MIX_GN"), s("% GLP e GN"));
    return def;
}

} // namespace

TProdCombustivel::TProdCombustivel(TDMPrincipal& principal) : m_linha(principal, defLinhaCombustivel())
{
    m_linha.Verifica = [this](TLinhaTributo&) { return verifica(); };
}

void TProdCombustivel::Abre(int icodEst, int iCodCombu)
{
    if (iCodCombu > 0)
        m_linha.AbrePelaChave(iCodCombu, icodEst);
    // Reached without a key, or when the key led to no existing row: with key 7 and product 12, a
    // failed search by 7 is followed by opening by product 12.
    if (iCodCombu <= 0 || m_linha.Nova())
        m_linha.Abre(icodEst);
}

QString TProdCombustivel::verifica()
{
    // A refused value stays in the field for correction, unlike the PIS and COFINS rates, which
    // become 0.
    if (m_linha.AbaixoDeZero(s("CM_ALQ_CIDE"))) {
        m_linha.RecusaNoCampo(s("CM_ALQ_CIDE"));
        return s("A alíquota da CIDE não pode ser menor que zero.");
    }
    if (m_linha.AbaixoDeZero(s("CM_MIX_GN"))) {
        m_linha.RecusaNoCampo(s("CM_MIX_GN"));
        return s("O % de GLP e GN não pode ser menor que zero.");
    }
    return QString();
}
