#include "fiscal/nfe/controle/ListaCtrNF.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "database/Sql.h"

#include <QSqlQuery>
#include <QUrl>

QString TextoStatusCtrNF(const QString& sStatus, bool bNFCe)
{
    const QString c = sStatus.trimmed();
    if (c == QLatin1String("PR"))
        return bNFCe ? QStringLiteral("Preparado") : QStringLiteral("PREPARADA");
    if (c == QLatin1String("AT"))
        return QStringLiteral("Autorizado uso da NFE");
    if (c == QLatin1String("CN"))
        return QStringLiteral("Cancelada");
    if (c == QLatin1String("DN"))
        return QStringLiteral("Denegado");
    if (c == QLatin1String("EV"))
        return QStringLiteral("Enviada");
    if (c == QLatin1String("ED"))
        return QStringLiteral("Enviada DPEC");
    if (c == QLatin1String("AD"))
        return QStringLiteral("Autorizada DPEC");
    if (c == QLatin1String("AO") && bNFCe)
        return QStringLiteral("Offline");
    return {};
}

bool AbreManualCtrNF(IListaCtrNF& lista, int iTopico)
{
    const QUrl url = Instalacao::PaginaDoSite(QStringLiteral("/passoapasso/mostrapasso.php?cod=") + QString::number(iTopico));
    if (url.isValid() && lista.AbreEndereco(url))
        return true;
    lista.Mensagens().Aviso(QString::fromUtf8("Não foi possível abrir o manual passo-a-passo."), kAviso);
    return false;
}

TLoteCtrNF LeLoteCtrNF(const QSqlDatabase& db, int iCodDanfe)
{
    TLoteCtrNF l;
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_COD_LOTE, CM_STA_TUS, CM_NUM_RCB FROM TAB_LOTE_DANFE "
                                               "WHERE CM_COD_DANFE = ? ORDER BY CM_COD_LOTE"),
                                {iCodDanfe});
    if (!q.next())
        return l;
    l.bExiste = true;
    l.iCodLote = q.value(0).toInt();
    l.sStatus = q.value(1).toString().trimmed();
    l.bRecibo = !q.value(2).isNull();
    if (l.bRecibo)
        l.sRecibo = QString::number(static_cast<qint64>(q.value(2).toDouble()));
    return l;
}
