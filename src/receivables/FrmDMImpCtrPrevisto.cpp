/*
 * Supplies what two receipt printouts add to their shared base class TFrmDMImpCtrRecebimentos. The
 * constructors choose the layout, parametros() sets the values that belong to one report alone,
 * and completaLinha() adds a column to the row's map from its database record.
 */
#include "receivables/FrmDMImpCtrPrevisto.h"

#include "core/Utf8.h"
#include "reports/Relatorio.h"

#include <QDateTime>
#include <QSqlRecord>

TFrmDMImpCtrPrevisto::TFrmDMImpCtrPrevisto(TDMPrincipal& principal) : TFrmDMImpCtrRecebimentos(principal, QStringLiteral("ImpCtrPrevistos"))
{
}

void TFrmDMImpCtrPrevisto::parametros(TRelatorio& r)
{
    r.DefineParametro(QStringLiteral("lblNumero"), bNumeros ? s("Nº OS/VENDA") : s("Nº FATURA"));
}

void TFrmDMImpCtrPrevisto::completaLinha(const QSqlRecord& registro, QVariantMap& linha)
{
    // A walk-in's name as its invoice holds it, as in the window.
    linha.insert(QStringLiteral("Cliente"), registro.value(QStringLiteral("NOMECLIENTE")).toString().trimmed().left(150));
}

TFrmDMImpCtrDepDocTed::TFrmDMImpCtrDepDocTed(TDMPrincipal& principal)
    : TFrmDMImpCtrRecebimentos(principal, QStringLiteral("ImpCtrDepDocTed"))
{
}

QString TFrmDMImpCtrDepDocTed::Situacao(const QVariant& vBaixa, const QDate& bomPara, const QDateTime& agora)
{
    if (vBaixa.toString().trimmed() == QLatin1String("S"))
        return QStringLiteral("QUITADO");
    // The due date counts from its midnight: with a "bom para" of 10/03, the row is still PENDENTE
    // at exactly 00:00:00 that day and VENCIDO from the next instant. A row without a valid date
    // stays PENDENTE however old it is.
    return bomPara.isValid() && agora > QDateTime(bomPara, QTime(0, 0)) ? QStringLiteral("VENCIDO") : QStringLiteral("PENDENTE");
}

void TFrmDMImpCtrDepDocTed::parametros(TRelatorio& r)
{
    r.DefineParametro(QStringLiteral("lblBancoConta"), sBancoConta);
}

void TFrmDMImpCtrDepDocTed::completaLinha(const QSqlRecord& registro, QVariantMap& linha)
{
    linha.insert(QStringLiteral("situacao"), Situacao(registro.value(QStringLiteral("CM_BAX_PGT")),
                                                      registro.value(QStringLiteral("CM_BOM_PAR")).toDate(), QDateTime::currentDateTime()));
}
