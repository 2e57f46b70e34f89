#include "core/SituacaoSat.h"

namespace {

const CodigoEnum::TPar<TSituacaoSat> kTabelaSituacaoSat[] = {
    {TSituacaoSat::Preparado, "PR"},
    {TSituacaoSat::Emitido, "EM"},
    {TSituacaoSat::Cancelado, "CN"},
};

const char* const kTextosSituacaoSat[] = {"PREPARADO", "EMITIDO", "CANCELADO"};

} // namespace

QString Codigo(TSituacaoSat situacao) { return CodigoEnum::CodigoDaTabela(situacao, kTabelaSituacaoSat); }

TSituacaoSat StrToSituacaoSat(bool& ok, const QString& texto) { return CodigoEnum::ValorDaTabela(ok, texto, kTabelaSituacaoSat); }

QStringList TodosCodigosSituacaoSat()
{
    QStringList r;
    for (const CodigoEnum::TPar<TSituacaoSat>& p : kTabelaSituacaoSat)
        r << QLatin1String(p.Codigo);
    return r;
}

QString TextoSituacaoSat(const QString& sCodigo)
{
    bool ok = false;
    const TSituacaoSat s = StrToSituacaoSat(ok, sCodigo);
    return ok ? QLatin1String(kTextosSituacaoSat[static_cast<int>(s)]) : QString();
}
