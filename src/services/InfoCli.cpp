/*
 * Reads one customer's phone columns and formats them for display. Telefones runs the query and
 * passes the phone numbers through MascaraTelefone, while radio, operators, extension and fax stay
 * as stored.
 */
#include "services/InfoCli.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

TInfoCli::TTelefones TInfoCli::Telefones(int iCodCli)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_TEL1_CLI, CM_TEL2_CLI, CM_RAD_CLI, CM_TC1_CLI, CM_OPE_CEL1, CM_TC2_CLI, CM_OPE_CEL2, "
                             "CM_TCM_CLI, CM_RML_CLI, CM_FAX_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    q.addBindValue(iCodCli);
    Executa(q);
    TTelefones t;
    if (!q.next())
        return t;
    // The indexes follow the column order of the SELECT, so both must change together.
    const auto v = [&q](int i) { return q.value(i).toString(); };
    t.sTel1 = MascaraTelefone(v(0));
    t.sTel2 = MascaraTelefone(v(1));
    t.sRadio = v(2);
    t.sCel1 = MascaraTelefone(v(3));
    t.sOpeCel1 = v(4);
    t.sCel2 = MascaraTelefone(v(5));
    t.sOpeCel2 = v(6);
    t.sComercial = MascaraTelefone(v(7));
    t.sRamal = v(8);
    t.sFax = v(9);
    return t;
}

QString TInfoCli::MascaraTelefone(const QString& sTelefone)
{
    QString digitos;
    for (const QChar c : sTelefone)
        if (c.isDigit())
            digitos += c;
    if (digitos.size() != 10 && digitos.size() != 11)
        return sTelefone.trimmed();
    // Counting from the end lets one formula serve both lengths: "1234567890" gives
    // "(12)3456-7890" and "12345678901" gives "(12)34567-8901".
    const int meio = digitos.size() - 4;
    return QLatin1Char('(') + digitos.left(2) + QLatin1Char(')') + digitos.mid(2, meio - 2) + QLatin1Char('-') +
           digitos.mid(meio);
}
