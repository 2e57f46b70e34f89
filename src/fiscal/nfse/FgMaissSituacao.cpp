#include "fiscal/nfse/FgMaissSituacao.h"

namespace {

const CodigoEnum::TPar<TSituacaoFgMaiss> kSituacoesFgMaiss[] = {
    {TSituacaoFgMaiss::Preparada, "PREPARADA"},
    {TSituacaoFgMaiss::Enviado, "ENVIADO"},
    {TSituacaoFgMaiss::Emitido, "EMITIDO"},
    {TSituacaoFgMaiss::Cancelado, "CANCELADO"},
};

} // namespace

QString Codigo(TSituacaoFgMaiss situacao) { return CodigoEnum::CodigoDaTabela(situacao, kSituacoesFgMaiss); }

TSituacaoFgMaiss StrToSituacaoFgMaiss(bool& ok, const QString& texto)
{
    if (texto.trimmed() == QLatin1String("CANCELADA")) {
        ok = true;
        return TSituacaoFgMaiss::Cancelado;
    }
    return CodigoEnum::ValorDaTabela(ok, texto, kSituacoesFgMaiss);
}

QStringList TodosCodigosSituacaoFgMaiss()
{
    QStringList r;
    for (const CodigoEnum::TPar<TSituacaoFgMaiss>& p : kSituacoesFgMaiss)
        r << QLatin1String(p.Codigo);
    return r;
}

bool EhSituacaoFgMaiss(const QString& texto, TSituacaoFgMaiss situacao)
{
    bool ok = false;
    const TSituacaoFgMaiss s = StrToSituacaoFgMaiss(ok, texto);
    return ok && s == situacao;
}
