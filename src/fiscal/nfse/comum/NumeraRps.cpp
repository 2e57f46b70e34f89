#include "fiscal/nfse/comum/NumeraRps.h"

#include "context/DMPrincipal.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariantList>

TNumeroRps NumeraRps(TDMPrincipal& p, const TNumeracaoRpsNFSe& n, int iCodRps)
{
    QSqlDatabase db = p.DBAUTO();
    const QDateTime agora = p.DataHoraServidor();
    TUnitOfWork u(db);
    const QString proximo = n.bContadorTexto ? QStringLiteral("CAST(CAST(TRIM(%1) AS INTEGER) + 1 AS VARCHAR(8))").arg(n.sContador)
                                             : QStringLiteral("COALESCE(%1, 0) + 1").arg(n.sContador);
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = 1 RETURNING %2").arg(n.sTabelaCfg, n.sContador, proximo, n.sChaveCfg));
    // A RETURNING that updated nothing still gives a row, of nulls.
    if (!q.next() || q.value(0).isNull())
        return TNumeroRps::SemContador;
    bool ok = false;
    const qint64 numero = q.value(0).toString().trimmed().toLongLong(&ok);
    if (!ok)
        return TNumeroRps::SemContador;
    QStringList sets;
    QVariantList v;
    if (n.bData) {
        sets << QStringLiteral("CM_DAT_EMI = ?");
        v << agora.date();
    }
    if (n.bHora) {
        sets << QStringLiteral("CM_HOR_EMI = ?");
        v << agora.time().toString(QStringLiteral("hh:mm:ss"));
    }
    for (const QString& c : n.colunasNumero) {
        sets << c + QStringLiteral(" = ?");
        v << QString::number(numero);
    }
    if (n.lote) {
        const QString lote = n.lote(agora.date());
        if (lote.isEmpty())
            return TNumeroRps::SemContador;
        sets << QStringLiteral("CM_NUM_LOTE = ?");
        v << lote;
    }
    v << iCodRps;
    const int iLinhas = ExecutaComando(
        db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4").arg(n.sTabelaRps, sets.join(QStringLiteral(", ")), n.sChaveRps, n.sSemNumero), v);
    if (iLinhas != 1)
        return TNumeroRps::NumeradoEmOutra;
    u.Confirma();
    return TNumeroRps::Numerado;
}
