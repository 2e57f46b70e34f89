/*
 * Supplies what the shared settings class TCfgNFSeFamilia needs to handle this family's row: kCfg
 * names the table, the columns and the starting values. Two hooks add the rest. aberta() looks up
 * the company's municipality, which Londrina() later compares, and confere() rewrites the CPF in
 * the row held in memory.
 */
#include "fiscal/nfse/SigCorpCfg.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace FamiliaSigCorp {

// A new row takes the company's state, city and municipality, zero rates and the test
// environment; an existing one keeps its own.
const TCfgFamiliaNFSe kCfg = {
    "TAB_CFG_NFSE_SIGCORP",
    {QStringLiteral("CM_UF"),         QStringLiteral("CM_COD_MUN"),  QStringLiteral("CM_CID"),      QStringLiteral("CM_CNPJ"),
     QStringLiteral("CM_IM"),         QStringLiteral("CM_SENHA"),    QStringLiteral("CM_CRC"),      QStringLiteral("CM_CRC_UF"),
     QStringLiteral("CM_SER_IE"),     QStringLiteral("CM_ALQ_PIS"),  QStringLiteral("CM_ALQ_COFINS"), QStringLiteral("CM_ALQ_INSS"),
     QStringLiteral("CM_ALQ_IRRF"),   QStringLiteral("CM_ALQ_CSLL"), QStringLiteral("CM_ALQ_SIMPLES"), QStringLiteral("CM_COD_SV"),
     QStringLiteral("CM_AMB_ENT"),    QStringLiteral("CM_CPF")},
    {{QStringLiteral("CM_ALQ_IRRF"), 0.0}, {QStringLiteral("CM_ALQ_SIMPLES"), 0.0}, {QStringLiteral("CM_AMB_ENT"), QStringLiteral("T")}},
    "CM_COD_CFG_SIGCORP",
    true,
    false,
};

} // namespace FamiliaSigCorp

TCfgNFSeSigCorp::TCfgNFSeSigCorp(TDMPrincipal& principal, IMensagens* mensagens) : TCfgNFSeFamilia(principal, FamiliaSigCorp::kCfg, mensagens) {}

void TCfgNFSeSigCorp::aberta()
{
    // The company is the row with the lowest CM_COD_AUT. Trimming matters because Londrina()
    // compares the whole text with a seven-digit code.
    m_sMunEmpresa =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed();
}

bool TCfgNFSeSigCorp::confere()
{
    // Punctuation goes before the cut: "123.456.789-09" becomes 12345678909, while cutting first
    // would lose digits.
    QString cpf = Texto(s("CM_CPF"));
    cpf.remove(QRegularExpression(s("[^0-9]")));
    m_linha[s("CM_CPF")] = cpf.left(11);
    return true;
}
