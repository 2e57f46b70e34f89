/*
 * Builds the stock side of an NF-e test database by handing parameterised INSERT and UPDATE
 * statements to LinhaBanco. Base lays the ground (order world, suppliers, products, tax tables);
 * Entrada and Devolucao then write document headers, and LinhaEntrada and LinhaDevolucao hang
 * lines on them through the header key. The caller picks every document and line key, so the same
 * number has to be passed to the header and to its lines. Nothing is kept between calls: the
 * database behind dm is the shared state.
 */
#include "support/FixturaNFeEstoque.h"

#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <QDate>

namespace FixturaNFeEstoque {

void Base(TDMPrincipal& dm)
{
    // Runs before the inserts because the two UPDATEs at the end of this function create no rows:
    // they change MG's entries if these are already there and otherwise do nothing.
    FixturaNFe::BaseOrdem(dm);
    const QString sFor = QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_PES_SOA, CM_CNPJ_FOR, CM_UF_FOR, "
                                        "CM_COD_MUN, CM_COD_PAIS) VALUES (?, ?, 'J', ?, ?, ?, '1058')");
    LinhaBanco(dm, sFor, {kFornecedorSP, QString::fromUtf8("DISTRIBUIDORA PAULISTA DE PEÇAS LTDA"), QStringLiteral("11444777000161"),
                          QStringLiteral("SP"), QStringLiteral("3550308")});
    LinhaBanco(dm, sFor, {kFornecedorMG, QStringLiteral("MINAS AUTOPECAS LTDA"), QStringLiteral("33000167000101"), QStringLiteral("MG"),
                          QStringLiteral("3106200")});
    const QString sProd = QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_CST, CM_NCM, CM_EXT_IPI, "
                                         "CM_COD_EAN, CM_CEST, CM_ORI_GEM, CM_VAL_IVA, CM_POR_CNT_TRIB, CM_FONTE_TRIB, CM_FCP, "
                                         "CM_ICMS_INTER, CM_STA_TUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'PADRAO', 'PADRAO', 'AT')");
    // The values follow the twelve placeholders; both FCP and interstate sources are fixed to
    // 'PADRAO' in the statement, so they hold for the product without NCM too.
    LinhaBanco(dm, sProd, {kProdutoEstoque, QStringLiteral("DISCO DE FREIO"), QStringLiteral("PC"), 60, QStringLiteral("87083090"),
                           QStringLiteral("01"), QStringLiteral("7891234567895"), QStringLiteral("0107100"), QStringLiteral("0"), 40.0,
                           31.45, QStringLiteral("IBPT")});
    // An empty QVariant binds as SQL NULL, so NCM, IPI extension, EAN, CEST, tax share and its
    // source are absent here, not blank text or zero.
    LinhaBanco(dm, sProd, {kProdutoSemNcm, QStringLiteral("PARAFUSO"), QStringLiteral("UN"), 0, QVariant(), QVariant(), QVariant(),
                           QVariant(), QStringLiteral("0"), 0.0, QVariant(), QVariant()});
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_ICMS_INTER SET CM_ALQ_ICMS_INTER = 12, CM_PERC_PARTILHA_INTER = 80 WHERE CM_UF_DEST = 'MG'"));
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_FCP_UF SET CM_FCP = 2 WHERE CM_UF = 'MG'"));
}

void Entrada(TDMPrincipal& dm, int iCodNF, int iCodFor)
{
    // The number is derived from the key: 12 gives "NF-12". The header value is stored as 0 and
    // LinhaEntrada does not raise it, so a test wanting amounts has to read the lines.
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_VAL_NF, CM_STA_TUS, CM_TEM_NFE) "
                                  "VALUES (?, ?, ?, ?, 0, 'EM ABERTO', 'N')"),
               {iCodNF, QStringLiteral("NF-%1").arg(iCodNF), QDate::currentDate(), iCodFor});
}

void LinhaEntrada(TDMPrincipal& dm, int iCodIte, int iCodNF, const TLinhaEntrada& l)
{
    // The total is gross: 3 units at 10 with a discount of 5 store 30, and the 5 goes to its own
    // column. Freight, insurance and other charges likewise stay out of it.
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_COD_PEC, CM_DES_ITE, CM_QTD_PEC, "
                                  "CM_VAL_UNI, CM_VAL_TOT, CM_TOT_DESC, CM_TOT_OUTROS, CM_TOT_FRETE, CM_TOT_SEGURO, CM_DAT_ENT) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {iCodIte, iCodNF, l.iCodEst, l.sCodigo, QStringLiteral("ITEM ") + l.sCodigo, l.dQtd, l.dUnitario, l.dQtd * l.dUnitario,
                l.dDesconto, l.dOutros, l.dFrete, l.dSeguro, QDate::currentDate()});
}

void Devolucao(TDMPrincipal& dm, int iCodDev, int iCodFor)
{
    // As with entries, the document number comes from the key: 7 gives "D-7".
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_DAT_DEV, CM_COD_FOR, CM_NUM_DEV) VALUES (?, ?, ?, ?)"),
               {iCodDev, QDate::currentDate(), iCodFor, QStringLiteral("D-%1").arg(iCodDev)});
}

void LinhaDevolucao(TDMPrincipal& dm, int iCodIteDev, int iCodDev, int iCodEst, const QString& sCodigo, double dQtd, double dUnitario)
{
    // Unlike an entry's line, this one carries no discount or charges: 2 units at 45 store a total
    // of 90 and nothing else. The "DEVOLVIDO " prefix keeps its description distinct from the
    // "ITEM " of an entry.
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_DEV, CM_COD_EST, CM_COD_PROD, CM_DES_PROD, CM_QTD_PEC, "
                                  "CM_VAL_UNI, CM_VAL_TOT, CM_DAT_SAI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {iCodIteDev, iCodDev, iCodEst, sCodigo, QStringLiteral("DEVOLVIDO ") + sCodigo, dQtd, dUnitario, dQtd * dUnitario,
                QDate::currentDate()});
}

} // namespace FixturaNFeEstoque
