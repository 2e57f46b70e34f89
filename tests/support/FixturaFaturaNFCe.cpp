#include "support/FixturaFaturaNFCe.h"

#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

namespace FixturaFaturaNFCe {

void Base(TDMPrincipal& dm, int iRegTri)
{
    FixturaNFe::BaseOrdem(dm);
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ?"), {iRegTri});
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_NFE_CFG SET CM_TIP_AMB_NFCE = '2', CM_VER_NFCE = '4.00'"));
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_PADROES_NFCE (CM_COD_PADROES_NFCE, CM_CFOP, CM_CFOP_SV, CM_ORI_GEM, CM_CST_CSOSN, "
                                  "CM_CST_PIS, CM_CST_COFINS) VALUES (1, ?, ?, ?, ?, '-1', '-1')"),
               {kCFOPPadrao, kCFOPSvPadrao, kOrigemPadrao, kCSTPadrao});
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_ICMS_NFCE_PDR (CM_MOD_BC, CM_ALQ_ICMS, CM_PER_REDU_BC_ICMS) VALUES (3, 18, 0)"));
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_CAD_PROD SET CM_ICMS_NFCE_PDR = 'S'"));
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_CAD_SV SET CM_VAL_ALQ = 5 WHERE CM_COD_SV = ?"), {FixturaNFe::kServicoOrdem});
}

void Fatura(TDMPrincipal& dm, int iCodFatura, int iCodCli, double dDesconto)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                                  "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) VALUES (?, ?, -1, CURRENT_DATE, 'RC', 'NORMAL', 0, 0, ?, 0)"),
               {iCodFatura, iCodCli, dDesconto});
}

void ItemFatura(TDMPrincipal& dm, int iCodItem, int iCodFatura, bool bOS, int iCodigo)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                                  "CM_VALOR_DOC) VALUES (?, ?, ?, ?, ?, 0)"),
               {iCodItem, iCodFatura, bOS ? QStringLiteral("OS") : QStringLiteral("VENDA"), bOS ? iCodigo : -1, bOS ? -1 : iCodigo});
}

void Cartao(TDMPrincipal& dm, int iCodCard, const QString& sTipo, int iCodBnd)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_COD_BND, CM_TIP_CARD) VALUES (?, 'CARTAO', ?, ?)"),
               {iCodCard, iCodBnd > 0 ? QVariant(iCodBnd) : QVariant(), sTipo});
}

void Bandeira(TDMPrincipal& dm, int iCodBnd, const QString& sBndNFCe, const QString& sCnpjCred)
{
    // In place of a brand the base data ships under that key.
    LinhaBanco(dm, QStringLiteral("UPDATE OR INSERT INTO TAB_CAD_BND (CM_COD_BND, CM_NOM_BND, CM_BND_NFCE, CM_CNPJ_CRED) "
                                  "VALUES (?, 'BANDEIRA', ?, ?) MATCHING (CM_COD_BND)"),
               {iCodBnd, sBndNFCe, sCnpjCred});
}

void Pagamento(TDMPrincipal& dm, int iCodPgt, int iCodFatura, const QString& sTipo, double dValor, double dTroco, int iCodCard,
               const QString& sNumApr)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_TROCO, "
                                  "CM_COD_CARD, CM_NUM_APR, CM_PAR_CEL, CM_BAX_PGT) VALUES (?, ?, -1, ?, ?, ?, ?, ?, '1/1', 'S')"),
               {iCodPgt, iCodFatura, sTipo, dValor, dTroco, iCodCard > 0 ? QVariant(iCodCard) : QVariant(),
                sNumApr.isEmpty() ? QVariant() : QVariant(sNumApr)});
}

} // namespace FixturaFaturaNFCe
