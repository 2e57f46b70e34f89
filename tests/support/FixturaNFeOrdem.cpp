/*
 * Builds service orders in the database for NF-e tests. BaseOrdem prepares company, settings,
 * client, insurer, catalogue and CEST rows; Ordem then opens an order with zero totals, and
 * PecaOrdem and ServicoOrdem add lines to it. FechaOrdem has to come after the lines, because it
 * computes the order's totals from what they stored. OrdemSoNFe runs that sequence by itself
 * inside one unit of work and returns the new key.
 */
#include "support/FixturaNFe.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"

#include <QStringList>

namespace FixturaNFe {

namespace {

// Three value lists in this file are bound to this statement by position, so a column added or
// moved here must be changed in each of them.
const QString kProdutoFixturaNFeOrdem =
    QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_EAN, CM_NCM, CM_EXT_IPI, CM_VAL_IVA, "
                   "CM_POR_CNT_TRIB, CM_FONTE_TRIB, CM_CEST, CM_ORI_GEM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

void produtoCestFixturaNFeOrdem(TDMPrincipal& dm)
{
    // Shared by ProdutoEmissao and BaseOrdem so that both store the same product. Calling both on
    // one database inserts the kProdutoCest key twice.
    LinhaBanco(dm, kProdutoFixturaNFeOrdem,
               {kProdutoCest, QStringLiteral("PASTILHA DE FREIO"), QStringLiteral("7891234567895"), QStringLiteral("87083090"),
                QStringLiteral("01"), 40.0, 31.45, QStringLiteral("IBPT"), QStringLiteral("0107100"), QStringLiteral("0")});
}

} // namespace

void ProdutoEmissao(TDMPrincipal& dm)
{
    // An UPDATE without WHERE: it resets every settings row present, but creates none if the table
    // is empty.
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_NFE_CFG SET CM_MULTI_NUM_ITEM = NULL, CM_ZERO_NCM = 'N'"));
    produtoCestFixturaNFeOrdem(dm);
}

void BaseOrdem(TDMPrincipal& dm)
{
    // The company, settings and fill-in defaults every document needs; then what the order's
    // tests look at.
    Base(dm);
    // MATCHING looks for settings row 1 and updates it, or inserts it when absent, so this works
    // whichever way the earlier setup left the table. In an existing row, columns not named here
    // keep their values.
    LinhaBanco(dm, QStringLiteral("UPDATE OR INSERT INTO TAB_NFE_CFG (CM_COD_CFG, CM_CERT_SEL, CM_UF_EMI, CM_VER_NFE, CM_MULTI_NUM_ITEM, "
                                  "CM_ZERO_NCM) VALUES (1, 'CERTIFICADO TESTE', 'SP', '4.00', NULL, 'N') MATCHING (CM_COD_CFG)"));
    // Puts the company in the same state as the settings and the client, so the base order is an
    // in-state one.
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_CAD_AUT SET CM_UF = 'SP'"));
    LinhaBanco(dm, QString::fromUtf8("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_UF_CLI, CM_ATI_VO) "
                                     "VALUES (?, 'AUTO PEÇAS PAULISTA LTDA', 'J', 'SP', 'True')"),
               {kClienteOrdem});
    // The CNPJ is stored with its punctuation, 18 characters for 14 digits, so code that needs
    // digits has to strip it.
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG, CM_CNPJ, CM_UF) VALUES (?, 'SEGURADORA ALFA S.A.', "
                                  "'33.000.167/0001-01', 'SP')"),
               {kSeguradoraOrdem});
    const QString sProd = kProdutoFixturaNFeOrdem;
    produtoCestFixturaNFeOrdem(dm);
    // The CEST is two spaces, neither NULL nor empty, so a plain NULL check would take it for
    // filled. No CEST row is added below for this product's NCM.
    LinhaBanco(dm, sProd,
               {kProdutoSemCest, QStringLiteral("AMORTECEDOR"), QStringLiteral("7890000000017"), QStringLiteral("87089990"), QVariant(),
                0.0, 30.0, QStringLiteral("IBPT"), QStringLiteral("  "), QStringLiteral("1")});
    // Here the CEST is NULL, and the NCM 40111000 matches exactly one of the rows inserted below,
    // 1600100.
    LinhaBanco(dm, sProd,
               {kProdutoUmCest, QStringLiteral("PNEU 175/70"), QVariant(), QStringLiteral("40111000"), QVariant(), 0.0, 25.0,
                QStringLiteral("IBPT"), QVariant(), QStringLiteral("0")});
    const QString sCest = QStringLiteral("INSERT INTO TAB_CEST (CEST, NCM, DESCRICAO) VALUES (?, ?, 'CEST')");
    LinhaBanco(dm, sCest, {QStringLiteral("0107500"), QStringLiteral("87089910")});
    LinhaBanco(dm, sCest, {QStringLiteral("0107600"), QStringLiteral("87089920")});
    LinhaBanco(dm, sCest, {QStringLiteral("1600100"), QStringLiteral("40111000")});
    // The service list code is padded with spaces (' 14.01 '), while the NF-e service code is
    // stored bare.
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_COD_SVS, CM_POR_CNT_TRIB, CM_FONTE_TRIB, "
                                  "CM_COD_LST_SV, CM_IND_ISS_SV, CM_IND_INCENT_SV, CM_COD_SV_NFE, CM_NUM_PROC_SV) "
                                  "VALUES (?, 'ALINHAMENTO', 'ALN', 16.5, 'IBPT', ' 14.01 ', 1, 2, '1401', 'PROC-77')"),
               {kServicoOrdem});
}

void ConfigOrdem(TDMPrincipal& dm, int iMultiplicador, bool bZeraNCM)
{
    // A multiplier of zero or less is stored as NULL, meaning none is set: 10 stores 10, 0 stores
    // NULL. There is no WHERE, so the settings row must exist already.
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_NFE_CFG SET CM_MULTI_NUM_ITEM = ?, CM_ZERO_NCM = ?"),
               {iMultiplicador > 0 ? QVariant(iMultiplicador) : QVariant(), bZeraNCM ? QStringLiteral("S") : QStringLiteral("N")});
}

void Ordem(TDMPrincipal& dm, int iCodOS, int iCodSeg)
{
    // The key doubles as the order number. The client name is written without the cedilla that the
    // client's own record has, so the two sources can be told apart. Amounts stay at 0 until
    // FechaOrdem runs.
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_SEG, "
                                  "CM_COD_FUN, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT) "
                                  "VALUES (?, 'OS', ?, 'EM ABERTO', ?, 'AUTO PECAS PAULISTA LTDA', ?, -1, 0, 0, 0, 0, 0, 0)"),
               {iCodOS, iCodOS, kClienteOrdem, iCodSeg});
}

void PecaOrdem(TDMPrincipal& dm, int iCodPos, int iCodOS, int iCodEst, const QString& sCod, const QString& sUni, double dQtd,
               double dUni, double dLiq)
{
    // An iCodEst of 0 becomes NULL, giving a part with no catalogue link. The total is gross and
    // dLiq is stored as given: 2 units at 45 with dLiq 80 store 90 and 80, which FechaOrdem later
    // reads as a discount of 10.
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
                                  "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (?, ?, 'OC', ?, ?, ?, ?, ?, ?, ?, ?, -1)"),
               {iCodPos, iCodOS, iCodEst == 0 ? QVariant() : QVariant(iCodEst), sCod, QStringLiteral("PECA ") + sCod, sUni, dQtd, dUni,
                dQtd * dUni, dLiq});
}

void ServicoOrdem(TDMPrincipal& dm, int iCodSos, int iCodOS, int iCodSv, const QString& sCod, int iQtd, double dUni, double dLiq)
{
    // Same gross and net scheme as for parts, but with a whole-number quantity, and iCodSv is
    // stored as given: 0 is not turned into NULL.
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_QTD_SV, "
                                  "CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, CM_TER_CRO) VALUES (?, ?, 'OC', ?, ?, ?, ?, ?, ?, ?, -1, 'N')"),
               {iCodSos, iCodOS, iCodSv, sCod, QString::fromUtf8("SERVIÇO ") + sCod, iQtd, dUni, iQtd * dUni, dLiq});
}

void FechaOrdem(TDMPrincipal& dm, int iCodOS, double dDescontoGeral)
{
    // SUM over no lines yields NULL, so COALESCE turns it into 0 for an order without parts or
    // without services. The key is bound once per subquery, then comes the general discount, then
    // the key again for the WHERE.
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_CAD_OS SET "
                                  "CM_VAL_PCS = COALESCE((SELECT SUM(CM_VAL_TOT) FROM TAB_PEC_OS WHERE CM_COD_OS = ?), 0), "
                                  "CM_VAL_SVS = COALESCE((SELECT SUM(CM_VAL_TOT) FROM TAB_SVC_OS WHERE CM_COD_OS = ?), 0), "
                                  "CM_DES_PC = COALESCE((SELECT SUM(CM_VAL_TOT - CM_VAL_LIQ) FROM TAB_PEC_OS WHERE CM_COD_OS = ?), 0), "
                                  "CM_DES_SV = COALESCE((SELECT SUM(CM_VAL_TOT - CM_VAL_LIQ) FROM TAB_SVC_OS WHERE CM_COD_OS = ?), 0), "
                                  "CM_VAL_DES = ? WHERE CM_COD_OS = ?"),
               {iCodOS, iCodOS, iCodOS, iCodOS, dDescontoGeral, iCodOS});
    // A separate statement, because within a single UPDATE the right-hand side would read the
    // amounts from before the change. With parts 90, services 50, line discounts 10 and 0 and a
    // general discount of 5, the total is 90 + 50 - 10 - 0 - 5 = 125.
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_TOT = CM_VAL_PCS + CM_VAL_SVS - CM_DES_PC - CM_DES_SV - CM_VAL_DES "
                                  "WHERE CM_COD_OS = ?"),
               {iCodOS});
}

int OrdemSoNFe(TDMPrincipal& dm, int iCodCli)
{
    TUnitOfWork u(dm.DBAUTO());
    const int iCodOS = dm.GeraSequence(QStringLiteral("TAB_CAD_OS"), QStringLiteral("GEN_TAB_CAD_OS_ID"));
    // A key of zero or less counts as a failure and throws before anything is inserted.
    if (iCodOS <= 0)
        throw TErroBanco(QStringLiteral("no key for an NF-e order"));
    // Ordem stores an "OS" numbered by its key; inside the unit no other connection ever sees it so.
    Ordem(dm, iCodOS);
    // Replaces the client key but not the client name, which remains the one Ordem wrote.
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_CAD_OS SET CM_TIP = 'NF', CM_NUM_OS = NULL, CM_COD_CLI = ? WHERE CM_COD_OS = ?"),
               {iCodCli, iCodOS});
    // If this key fails, the order row has already been written, but the throw leaves before
    // Confirma is reached.
    const int iCodPos = dm.GeraSequence(QStringLiteral("TAB_PEC_OS"), QStringLiteral("GEN_TAB_PEC_OS_ID"));
    if (iCodPos <= 0)
        throw TErroBanco(QStringLiteral("no key for an NF-e order's line"));
    // Refers to kProdutoCest, so ProdutoEmissao or BaseOrdem should have run before. Gross 2 x 45
    // equals the net 90, so the line has no discount and FechaOrdem arrives at a total of 90.
    PecaOrdem(dm, iCodPos, iCodOS, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 2, 45, 90);
    FechaOrdem(dm, iCodOS, 0);
    // Comes last so that order, line and totals are confirmed together.
    u.Confirma();
    return iCodOS;
}

} // namespace FixturaNFe
