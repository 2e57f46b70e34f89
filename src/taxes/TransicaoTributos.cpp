#include "taxes/TransicaoTributos.h"

#include "core/Calendario.h"
#include "core/Utf8.h"

#include <QStringList>

namespace TransicaoTributos {

bool PisCofinsExtintos(const QDate& dia, const QString& documento)
{
    return Calendario::EmVigor(kPisCofinsExtintos, documento, dia);
}

double AliquotaPisCofins(double dAliquota, const QDate& dia, const QString& documento)
{
    return PisCofinsExtintos(dia, documento) ? 0.0 : dAliquota;
}

QDate UltimoDiaPisCofins()
{
    const QDate dExtincao = Calendario::Inicio(kPisCofinsExtintos, QStringLiteral("*"), QStringLiteral("1"));
    return dExtincao.isValid() ? dExtincao.addDays(-1) : QDate();
}

bool CstSemValores(const QString& sCst)
{
    static const QStringList codigos = {QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
                                        QStringLiteral("09"), QStringLiteral("49"), QStringLiteral("98"), QStringLiteral("99")};
    return codigos.contains(sCst.trimmed());
}

TContribuicaoExtinta ContribuicaoExtinta(const QDate& dia, const QString& documento, bool bSimples, const QString& sCstLinha)
{
    TContribuicaoExtinta r;
    r.bExtinta = PisCofinsExtintos(dia, documento);
    if (!r.bExtinta || documento != QLatin1String("NFe"))
        return r;
    const QString& sRegra = bSimples ? kPisCofinsCstSimples : kPisCofinsCstRegular;
    const QString sCalendario = Calendario::Valor(sRegra, documento, dia).trimmed();
    if (!sCalendario.isEmpty()) {
        if (CstSemValores(sCalendario))
            r.sCst = sCalendario;
        else
            r.sErro = s("A regra %1 do calendário dá ao PIS e à COFINS da NF-e de %2 o CST \"%3\", que não é de uma operação "
                        "sem valores: informe 04, 06, 07, 08 ou 09 (sem incidência) ou 49, 98 ou 99 (outras operações) na linha "
                        "dessa regra do Calendario.csv da instalação.")
                          .arg(sRegra, dia.toString(QStringLiteral("dd/MM/yyyy")), sCalendario);
        return r;
    }
    r.sCst = CstSemValores(sCstLinha) ? sCstLinha.trimmed() : bSimples ? QStringLiteral("99") : QStringLiteral("08");
    return r;
}

bool IpiZero(const QDate& dia, const QString& documento)
{
    return Calendario::EmVigor(kIpiZero, documento, dia);
}

} // namespace TransicaoTributos
