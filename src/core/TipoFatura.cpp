#include "core/TipoFatura.h"

namespace {

// The one table of the invoice kinds' stored codes.
const CodigoEnum::TPar<TTipoFatura> kTabelaTipoFatura[] = {
    {TTipoFatura::Normal, "NORMAL"},
    {TTipoFatura::Avulsa, "AVULSA"},
    {TTipoFatura::Sinal, "SINAL"},
};

} // namespace

QString Codigo(TTipoFatura tipo)
{
    return CodigoEnum::CodigoDaTabela(tipo, kTabelaTipoFatura);
}

TTipoFatura StrToTipoFatura(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaTipoFatura);
}

QStringList TodosCodigosTipoFatura()
{
    QStringList r;
    for (const CodigoEnum::TPar<TTipoFatura>& p : kTabelaTipoFatura)
        r << QLatin1String(p.Codigo);
    return r;
}
