#include "orders/ObsPadrao.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace ObsPadrao {

QString Normaliza(const QString& sTexto)
{
    QString t = sTexto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    t.replace(QLatin1Char('\r'), QStringLiteral(", "));
    return t.left(kMaximo);
}

QList<QPair<int, QString>> Lista(TDMPrincipal& principal)
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), QStringLiteral("SELECT CM_COD_OBS, CM_DES_OBS FROM TAB_CAD_OBS_OS ORDER BY CM_COD_OBS"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

int Grava(TDMPrincipal& principal, int iCodObs, const QString& sTexto)
{
    const QString t = Normaliza(sTexto);
    // Blank lines alone are no remark, though joining them leaves their commas.
    if (QString(sTexto).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).trimmed().isEmpty()) {
        principal.Mensagens().Informacao(s("A observação deve ser informada."), s("Informação"));
        return -1;
    }
    if (iCodObs > 0) {
        Sql::Consulta(principal.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_OBS_OS SET CM_DES_OBS = ? WHERE CM_COD_OBS = ?"), {t, iCodObs});
        return iCodObs;
    }
    const int chave = principal.InsereLinhaIncrementa(QStringLiteral("TAB_CAD_OBS_OS"), QStringLiteral("CM_COD_OBS"),
                                                      {{QStringLiteral("CM_DES_OBS"), t}});
    if (chave <= 0) {
        principal.Mensagens().Informacao(s("Não foi possível salvar a observação. Tente novamente."), s("Informação"));
        return -1;
    }
    return chave;
}

void Apaga(TDMPrincipal& principal, int iCodObs)
{
    Sql::Consulta(principal.DBAUTO(), QStringLiteral("DELETE FROM TAB_CAD_OBS_OS WHERE CM_COD_OBS = ?"), {iCodObs});
}

} // namespace ObsPadrao
