#include "core/TipoTransferencia.h"

namespace {

// The one table of the transfer kinds' stored codes.
const CodigoEnum::TPar<TTipoTransferencia> kTabelaTipoTransferencia[] = {
    {TTipoTransferencia::Suprimento, "SUP"},
    {TTipoTransferencia::Sangria, "SGR"},
    {TTipoTransferencia::Troco, "TRC"},
    {TTipoTransferencia::Transferencia, "TRANSF"},
    {TTipoTransferencia::Doc, "DOC"},
    {TTipoTransferencia::Ted, "TED"},
    {TTipoTransferencia::Saque, "SAQUE"},
};

} // namespace

QString Codigo(TTipoTransferencia tipo)
{
    return CodigoEnum::CodigoDaTabela(tipo, kTabelaTipoTransferencia);
}

TTipoTransferencia StrToTipoTransferencia(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaTipoTransferencia);
}

QStringList TodosCodigosTipoTransferencia()
{
    QStringList r;
    for (const CodigoEnum::TPar<TTipoTransferencia>& p : kTabelaTipoTransferencia)
        r << QLatin1String(p.Codigo);
    return r;
}
