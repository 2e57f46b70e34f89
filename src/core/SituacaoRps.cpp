#include "core/SituacaoRps.h"

namespace {

// Each state, the words the control lists show for it and each family's stored code, in the
// order of TCodigosRps::TColuna.
struct TLinhaSituacaoRps {
    TSituacaoRps situacao;
    const char* sTexto;
    const char* codigos[3];
};
const TLinhaSituacaoRps kSituacoesRps[] = {
    {TSituacaoRps::Preparado, "PREPARADO", {"PR", "PRE", "PREPARADA"}},
    {TSituacaoRps::Enviado, "ENVIADO", {"EV", "ENV", "ENVIADO"}},
    {TSituacaoRps::Emitido, "EMITIDO", {"EM", "EMT", "EMITIDO"}},
    {TSituacaoRps::Cancelado, "CANCELADO", {"CA", "CAN", "CANCELADO"}},
};

// Older codes still read (never written).
struct TCodigoAntigoRps {
    TCodigosRps codigos;
    TSituacaoRps situacao;
    const char* sCodigo;
};
const TCodigoAntigoRps kCodigosAntigosRps[] = {
    {CodigosRps::kFgMaiss, TSituacaoRps::Cancelado, "CANCELADA"},
};

} // namespace

QString TCodigosRps::Codigo(TSituacaoRps situacao) const
{
    for (const TLinhaSituacaoRps& l : kSituacoesRps)
        if (l.situacao == situacao)
            return QLatin1String(l.codigos[static_cast<int>(m_coluna)]);
    return QString();
}

TSituacaoRps TCodigosRps::Situacao(bool& ok, const QString& texto) const
{
    const QString t = texto.trimmed();
    ok = true;
    for (const TLinhaSituacaoRps& l : kSituacoesRps)
        if (t == QLatin1String(l.codigos[static_cast<int>(m_coluna)]))
            return l.situacao;
    for (const TCodigoAntigoRps& a : kCodigosAntigosRps)
        if (a.codigos == *this && t == QLatin1String(a.sCodigo))
            return a.situacao;
    ok = false;
    return TSituacaoRps::Preparado;
}

bool TCodigosRps::Eh(const QString& texto, TSituacaoRps situacao) const
{
    bool ok = false;
    const TSituacaoRps s = Situacao(ok, texto);
    return ok && s == situacao;
}

QStringList TCodigosRps::Todos() const
{
    QStringList r;
    for (const TLinhaSituacaoRps& l : kSituacoesRps)
        r << QLatin1String(l.codigos[static_cast<int>(m_coluna)]);
    return r;
}

QStringList TCodigosRps::Lidos(TSituacaoRps situacao) const
{
    QStringList r{Codigo(situacao)};
    for (const TCodigoAntigoRps& a : kCodigosAntigosRps)
        if (a.codigos == *this && a.situacao == situacao)
            r << QLatin1String(a.sCodigo);
    return r;
}

QString TCodigosRps::Texto(const QString& sCodigo) const
{
    bool ok = false;
    const TSituacaoRps s = Situacao(ok, sCodigo);
    if (!ok)
        return QString();
    for (const TLinhaSituacaoRps& l : kSituacoesRps)
        if (l.situacao == s)
            return QLatin1String(l.sTexto);
    return QString();
}

QString Codigo(TSituacaoRps situacao) { return CodigosRps::kDuasLetras.Codigo(situacao); }
