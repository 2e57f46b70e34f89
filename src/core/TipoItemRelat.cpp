#include "core/TipoItemRelat.h"

namespace {

const CodigoEnum::TPar<TTipoItemRelat> kTabelaTipoItemRelat[] = {
    {TTipoItemRelat::Tipo, "TIPO"},
    {TTipoItemRelat::Categ, "CATEG"},
    {TTipoItemRelat::Descr, "DESCR"},
};

} // namespace

QString Codigo(TTipoItemRelat tipo)
{
    return CodigoEnum::CodigoDaTabela(tipo, kTabelaTipoItemRelat);
}

TTipoItemRelat StrToTipoItemRelat(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaTipoItemRelat);
}

QStringList TodosCodigosTipoItemRelat()
{
    QStringList r;
    for (const auto& p : kTabelaTipoItemRelat)
        r << QLatin1String(p.Codigo);
    return r;
}
