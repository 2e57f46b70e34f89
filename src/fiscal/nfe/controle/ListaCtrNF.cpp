#include "fiscal/nfe/controle/ListaCtrNF.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "database/Sql.h"

#include <QSqlQuery>
#include <QUrl>

QString TextoStatusCtrNF(const QString& sStatus, bool bNFCe)
{
    bool ok = false;
    switch (StrToStatusLoteNFe(ok, sStatus)) {
    case TStatusLoteNFe::Preparada:
        return !ok ? QString() : bNFCe ? QStringLiteral("Preparado") : QStringLiteral("PREPARADA");
    case TStatusLoteNFe::Autorizada:
        return QStringLiteral("Autorizado uso da NFE");
    case TStatusLoteNFe::Cancelada:
        return QStringLiteral("Cancelada");
    case TStatusLoteNFe::Denegada:
        return QStringLiteral("Denegado");
    case TStatusLoteNFe::Enviada:
        return QStringLiteral("Enviada");
    case TStatusLoteNFe::EnviadaDpec:
        return QStringLiteral("Enviada DPEC");
    case TStatusLoteNFe::AutorizadaDpec:
        return QStringLiteral("Autorizada DPEC");
    case TStatusLoteNFe::AutorizadaOffline:
        return bNFCe ? QStringLiteral("Offline") : QString();
    }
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
    l.iCodDanfe = iCodDanfe;
    l.sStatus = q.value(1).toString().trimmed();
    l.bRecibo = !q.value(2).isNull();
    if (l.bRecibo)
        l.sRecibo = QString::number(static_cast<qint64>(q.value(2).toDouble()));
    return l;
}
