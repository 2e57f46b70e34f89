#include "fiscal/nfse/BethaCfg.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QSqlRecord>

namespace FamiliaBetha {

const QStringList kColunasCfg = CfgNFSe::ColunasCertificado() + QStringList{QStringLiteral("CM_SENHA_CERT")};
// One row for both; Ginfes's new row has its three flags "2".
const TCfgFamiliaNFSe kCfg = {"TAB_CFG_NFSE_BETHA", kColunasCfg, {{QStringLiteral("CM_AMB_ENT"), QStringLiteral("T")}}, "CM_COD_CFG_BETHA"};
const TCfgFamiliaNFSe kCfgGinfes = {"TAB_CFG_NFSE_BETHA",
                                    kColunasCfg,
                                    {{QStringLiteral("CM_AMB_ENT"), QStringLiteral("T")},
                                     {QStringLiteral("CM_INC_ENT_CULT"), QStringLiteral("2")},
                                     {QStringLiteral("CM_OPC_SIMPLES"), QStringLiteral("2")},
                                     {QStringLiteral("CM_REG_ESP"), QStringLiteral("2")}},
                                    "CM_COD_CFG_BETHA"};

} // namespace FamiliaBetha

TCfgNFSeBetha::TCfgNFSeBetha(TDMPrincipal& principal, bool bGinfes, IMensagens* mensagens)
    : TCfgNFSeFamilia(principal, bGinfes ? FamiliaBetha::kCfgGinfes : FamiliaBetha::kCfg, mensagens)
{
}

void TCfgNFSeBetha::DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento,
                                      const QString& sCertificadora)
{
    Define(QStringLiteral("CM_THU_PRT"), sThumb.trimmed());
    Define(QStringLiteral("CM_DAT_EMI"), QDate::fromString(sEmissao, QStringLiteral("dd/MM/yyyy")));
    Define(QStringLiteral("CM_DAT_VEN"), QDate::fromString(sVencimento, QStringLiteral("dd/MM/yyyy")));
    Define(QStringLiteral("CM_CER_FIC"), sCertificadora.left(150));
    Define(QStringLiteral("CM_CERT_SEL"), (sCertificadora + QStringLiteral(" - Vencimento: ") + sVencimento).left(255));
}
