/*
 * Loads the online-service settings into the main module and answers questions about customers and
 * invoices. obteminfo overwrites the FTP, MySQL and e-mail fields of TDMPrincipal on each call.
 * The customer checks hand over to a TCliBloq made for that one call, and PodeReabrir queries the
 * database itself.
 */
#include "shell/Querys1.h"

#include "services/CliBloq.h"
#include "shell/DMPrincipal.h"
#include "shell/Instalacao.h"

#include <QSqlQuery>

TFrmQuerys1::TFrmQuerys1(TDMPrincipal& principal, QObject* parent) : QObject(parent), m_principal(principal) {}

void TFrmQuerys1::obteminfo()
{
    auto cfg = [](const char* chave, const char* padrao = "") {
        // The section is prefixed here, so "FtpHost" is asked for as "Online/FtpHost". The ports
        // and EmailAutentica pass a default of their own, the other keys an empty one.
        return Instalacao::Config(QStringLiteral("Online/") + QLatin1String(chave), QString::fromLatin1(padrao)).toString();
    };
    // Passwords are read through Segredo instead of Config, and without a default.
    auto segredo = [](const char* chave) { return Instalacao::Segredo(QStringLiteral("Online/") + QLatin1String(chave)); };
    TDMPrincipal& p = m_principal;
    p.sHOSTFTP = cfg("FtpHost");
    p.sUSERFTP = cfg("FtpUsuario");
    p.sPASSWORDFTP = segredo("FtpSenha");
    p.sPORTAFTP = cfg("FtpPorta", "21");
    p.sDIRFTP = cfg("FtpPasta");
    p.sDIRATUFTP = cfg("FtpPastaAtualizacao");
    p.sHOSTMYSQL = cfg("MysqlHost");
    p.sUSERMYSQL = cfg("MysqlUsuario");
    p.sPASSWORDMYSQL = segredo("MysqlSenha");
    p.sPORTAMYSQL = cfg("MysqlPorta", "3306");
    p.sDATABASEMYSQL = cfg("MysqlBanco");
    p.sUSEREMAIL = cfg("EmailUsuario");
    p.sPASSWORDEMAIL = segredo("EmailSenha");
    p.sPORTAEMAIL = cfg("EmailPorta", "587");
    p.sSMTPEMAIL = cfg("EmailSmtp");
    p.sAUTENTICAEMAIL = cfg("EmailAutentica", "N");
}

bool TFrmQuerys1::ClienteBloqueado(int iCodCli)
{
    return TCliBloq(m_principal).ClienteBloqueado(iCodCli);
}

bool TFrmQuerys1::ClienteDevedor(int iCodCli)
{
    return TCliBloq(m_principal).ClienteDevedor(iCodCli);
}

bool TFrmQuerys1::ClienteEmAberto(int iCodCli)
{
    return TCliBloq(m_principal).ClienteEmAberto(iCodCli);
}

bool TFrmQuerys1::PodeReabrir(int iCodFatura)
{
    // Without an invoice or without the table, the answer is no before any query is made.
    if (iCodFatura == -1 || !m_principal.TemTabela(QStringLiteral("TAB_ITENS_FATURA")))
        return false;
    QSqlQuery q(m_principal.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CM_TIP_DOC FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"));
    q.addBindValue(iCodFatura);
    // A refused query also answers false, so the caller cannot tell it from an invoice that may
    // not be reopened.
    if (!q.exec())
        return false;
    QStringList tipos;
    // Trimmed because the comparison below is exact: "OS " has to count as "OS".
    while (q.next())
        tipos << q.value(0).toString().trimmed();
    static const QStringList kReabre = {QStringLiteral("OS"), QStringLiteral("FRANQUIA"), QStringLiteral("VENDA")};
    // Rows are counted before the kind is looked at: a single "VENDA" passes, while "OS" with
    // "VENDA", two "OS" rows or no rows do not.
    return tipos.size() == 1 && kReabre.contains(tipos.first());
}
