#include "fiscal/nfse/comum/OrdemRpsZv.h"

namespace {

OrdemRpsZv::TLigacoes& ligacoesOrdemRpsZv()
{
    static OrdemRpsZv::TLigacoes l;
    return l;
}

} // namespace

namespace OrdemRpsZv {

void Liga(const TLigacoes& ligacoes) { ligacoesOrdemRpsZv() = ligacoes; }

QString Referencia(const QString& sNumero, const QString& sVeiculo, const QString& sPlaca)
{
    QString t = QString::fromUtf8("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: ") + sNumero + QLatin1Char('.');
    if (!sVeiculo.trimmed().isEmpty() || !sPlaca.trimmed().isEmpty())
        t += QStringLiteral("\rVEICULO: ") + sVeiculo + QStringLiteral(" PLACA:") + sPlaca;
    return t;
}

QString Referencia(const TOrdemRpsZv& os) { return Referencia(os.sNumero, os.sVeiculo, os.sPlaca); }

TOrdemRpsZv Le(TDMPrincipal& dm, int iCodOs)
{
    const auto& f = ligacoesOrdemRpsZv().Le;
    return f ? f(dm, iCodOs) : TOrdemRpsZv();
}

void Trava(TDMPrincipal& dm, int iCodOs)
{
    if (const auto& f = ligacoesOrdemRpsZv().Trava)
        f(dm, iCodOs);
}

void GravaNumeroNota(TDMPrincipal& dm, int iCodOs, const QString& sNumero)
{
    if (const auto& f = ligacoesOrdemRpsZv().GravaNumeroNota)
        f(dm, iCodOs, sNumero);
}

int CodigoDoNumero(TDMPrincipal& dm, int iNumero)
{
    const auto& f = ligacoesOrdemRpsZv().CodigoDoNumero;
    return f ? f(dm, iNumero) : -1;
}

QString RecusaOrdemCancelada(TDMPrincipal& dm, int iCodOs)
{
    if (iCodOs <= 0)
        return {};
    const TOrdemRpsZv os = Le(dm, iCodOs);
    if (!os.bCancelada)
        return {};
    return QString::fromUtf8("A OS nº %1 deste RPS está CANCELADA: a NFS-e não pode ser emitida. Reabra a OS, se o serviço foi "
                             "prestado, ou exclua o RPS.")
        .arg(os.sNumero.trimmed());
}

} // namespace OrdemRpsZv
