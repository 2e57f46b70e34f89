#pragma once
// A document that passes every check of the validation before a send, for the tests that spoil
// it one way at a time: FixturaNFe's company and customer in SP, one complete product line and
// one complete service line, an internal sale with its freight mode, emission type, purpose,
// series and form of payment, its totals following the lines.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/FixturaNFe.h"

#include <QVariantMap>

namespace ValidaNFeTeste {

inline void DefineTodas(TRegistroNFe& r, const QVariantMap& valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        r.Define(it.key(), it.value());
}

// Saved; returns its key.
inline int DocumentoCompleto(TDMPrincipal& dm, int iCodCli)
{
    TPrepNFe prep(dm);
    TRegistroNFe& cab = prep.NovoCabecalho();
    DefineTodas(cab, {{s("CM_COD_CLI"), iCodCli},
                      {s("CM_DES_TINO"), 1},
                      {s("CM_NAT_OPE"), s("VENDA DE MERCADORIA")},
                      {s("CM_TIP_EMI"), 1},
                      {s("CM_FIN_ALD"), 1},
                      {s("CM_SER_IE"), s("1")},
                      {s("CM_FOR_PGT"), 0},
                      {s("CM_MOD_FRETE"), 9},
                      {s("CM_REF_ECF"), s("N")},
                      {s("CM_CALC_PADRAO"), s("S")}});
    if (!prep.GravaCabecalho())
        return 0;
    prep.bPermiteInsert = true;
    TRegistroNFe& p = prep.NovoProduto();
    DefineTodas(p, {{s("CM_NUM_ITE"), 1},
                    {s("CM_COD_EST"), -1},
                    {s("CM_COD_PROD"), s("FO-1")},
                    {s("CM_DES_PROD"), s("FILTRO DE ÓLEO")},
                    {s("CM_NCM"), s("84212300")},
                    {s("CM_CFOP"), s("5102")},
                    {s("CM_ORI_GEM"), s("0")},
                    {s("CM_POR_CNT_TRIB"), 13.45},
                    {s("CM_FONTE_TRIB"), s("IBPT")},
                    {s("CM_REG_TRI"), s("N")},
                    {s("CM_CST"), s("00")},
                    {s("CM_UNI_DAD"), s("UN")},
                    {s("CM_QTD_VND"), 3},
                    {s("CM_VAL_UNI"), 10},
                    {s("CM_UNI_TRIB"), s("UN")},
                    {s("CM_QTD_TRIB"), 3},
                    {s("CM_VAL_UNI_TRIB"), 10},
                    {s("CM_MOD_BC"), 3},
                    {s("CM_VAL_TOT"), 30},
                    {s("CM_ALQ_ICMS"), 18},
                    {s("CM_IND_TOT"), 1},
                    {s("CM_CALC_AUTO"), s("N")}});
    prep.GravaProduto(p);
    TRegistroNFe& sv = prep.NovoServico();
    DefineTodas(sv, {{s("CM_NUM_ITE"), 2},
                     {s("CM_COD_EST"), -1},
                     {s("CM_COD_PROD"), s("SV-9")},
                     {s("CM_DES_PROD"), s("ALINHAMENTO")},
                     {s("CM_CFOP"), s("5933")},
                     {s("CM_POR_CNT_TRIB"), 13.45},
                     {s("CM_FONTE_TRIB"), s("IBPT")},
                     {s("CM_COD_MUN_IBGE"), FixturaNFe::kMunEmpresa},
                     {s("CM_COD_MUN_SV"), FixturaNFe::kMunEmpresa},
                     {s("CM_IND_ISS_SV"), 1},
                     {s("CM_IND_INCENT_SV"), 2},
                     {s("CM_COD_SV"), s("14.01")},
                     {s("CM_QTD_VND"), 1},
                     {s("CM_VAL_UNI"), 50},
                     {s("CM_VAL_TOT"), 50},
                     {s("CM_IND_TOT"), 1},
                     {s("CM_CALC_AUTO"), s("N")}});
    prep.GravaServico(sv);
    return prep.Documento().CodDanfe();
}

} // namespace ValidaNFeTeste
