#include "core/SituacaoNFSeSP.h"

namespace {

const CodigoEnum::TPar<TSituacaoNFSeSP> kTabelaSituacaoNFSeSP[] = {
    {TSituacaoNFSeSP::Preparada, "PRE"},
    {TSituacaoNFSeSP::Enviada, "ENV"},
    {TSituacaoNFSeSP::Emitida, "EMT"},
    {TSituacaoNFSeSP::Cancelada, "CAN"},
};

const char* const kTextosSituacaoNFSeSP[] = {"PREPARADO", "ENVIADO", "EMITIDO", "CANCELADO"};

} // namespace

QString Codigo(TSituacaoNFSeSP situacao) { return CodigoEnum::CodigoDaTabela(situacao, kTabelaSituacaoNFSeSP); }

TSituacaoNFSeSP StrToSituacaoNFSeSP(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaSituacaoNFSeSP);
}

QStringList TodosCodigosSituacaoNFSeSP()
{
    QStringList r;
    for (const CodigoEnum::TPar<TSituacaoNFSeSP>& p : kTabelaSituacaoNFSeSP)
        r << QLatin1String(p.Codigo);
    return r;
}

QString TextoSituacaoNFSeSP(const QString& sCodigo)
{
    bool ok = false;
    const TSituacaoNFSeSP s = StrToSituacaoNFSeSP(ok, sCodigo);
    return ok ? QLatin1String(kTextosSituacaoNFSeSP[static_cast<int>(s)]) : QString();
}
