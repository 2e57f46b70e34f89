#include "core/SituacaoRps.h"

namespace {

const CodigoEnum::TPar<TSituacaoRps> kTabelaSituacaoRps[] = {
    {TSituacaoRps::Preparado, "PR"},
    {TSituacaoRps::Enviado, "EV"},
    {TSituacaoRps::Emitido, "EM"},
    {TSituacaoRps::Cancelado, "CA"},
};

const char* const kTextosSituacaoRps[] = {"PREPARADO", "ENVIADO", "EMITIDO", "CANCELADO"};

} // namespace

QString Codigo(TSituacaoRps situacao) { return CodigoEnum::CodigoDaTabela(situacao, kTabelaSituacaoRps); }

TSituacaoRps StrToSituacaoRps(bool& ok, const QString& texto) { return CodigoEnum::ValorDaTabela(ok, texto, kTabelaSituacaoRps); }

QStringList TodosCodigosSituacaoRps()
{
    QStringList r;
    for (const CodigoEnum::TPar<TSituacaoRps>& p : kTabelaSituacaoRps)
        r << QLatin1String(p.Codigo);
    return r;
}

QString TextoSituacaoRps(const QString& sCodigo)
{
    bool ok = false;
    const TSituacaoRps s = StrToSituacaoRps(ok, sCodigo);
    return ok ? QLatin1String(kTextosSituacaoRps[static_cast<int>(s)]) : QString();
}
