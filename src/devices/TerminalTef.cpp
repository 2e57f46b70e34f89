#include "devices/TerminalTef.h"

#include "database/Sql.h"
#include "core/Instalacao.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace TerminalTef {

bool CaractereDoNumero(QChar c)
{
    return c.unicode() <= 127 && c.isLetterOrNumber();
}

QString ArquivoVinculo(const QString& sIdTerm)
{
    // A number stored by another station is no path: anything but a letter or digit becomes "_",
    // so the file stays in the installation folder.
    QString sNome = sIdTerm.trimmed();
    for (QChar& c : sNome)
        if (!CaractereDoNumero(c))
            c = QLatin1Char('_');
    return Instalacao::Pasta() + QStringLiteral("/Term_") + sNome + QStringLiteral(".ini");
}

bool VinculadoAqui(const QString& sIdTerm)
{
    return !sIdTerm.trimmed().isEmpty() && QFileInfo::exists(ArquivoVinculo(sIdTerm));
}

TTerminal DestePC(QSqlDatabase db)
{
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_TERM_TEF, CM_ID_TERM, CM_PORTA_PINPAD FROM TAB_TERM_TEF "
                                                   "WHERE CM_VIN_CLO = 'S' ORDER BY CM_COD_TERM_TEF"));
    while (q.next()) {
        if (VinculadoAqui(q.value(1).toString())) {
            TTerminal t;
            t.iCodTerm = q.value(0).toInt();
            t.sIdTerm = q.value(1).toString();
            t.sPortaPinPad = q.value(2).toString();
            return t;
        }
    }
    return {};
}

QString PortaBiblioteca(const QString& sPorta)
{
    if (sPorta == QLatin1String("AUTO_USB"))
        return sPorta;
    return sPorta.toUpper().remove(QStringLiteral("COM")).trimmed();
}

} // namespace TerminalTef
