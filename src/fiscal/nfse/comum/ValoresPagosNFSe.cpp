#include "fiscal/nfse/comum/ValoresPagosNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "taxes/TransicaoTributos.h"

#include <QStringList>

namespace ValoresPagosNFSe {

TCentavos DescontoDosServicos(TCentavos pecas, TCentavos descPecas, TCentavos servicos, TCentavos descServicos, TCentavos geral)
{
    if (!geral.Positivo())
        return descServicos;
    const std::vector<TCentavos> partes = Dinheiro::Rateio(geral, {pecas, servicos}, {pecas - descPecas, servicos - descServicos});
    return descServicos + (partes.size() > 1 ? partes[1] : TCentavos());
}

bool TomadorRetem(const QString& sDoc, const QString& sUF)
{
    if (sUF.trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
        return false;
    return Texto::NumeroCnpjCpf(sDoc).size() == 14;
}

bool TomadorRetem(TDMPrincipal& dm, int iCodCli)
{
    const QVariantMap c = Sql::PrimeiraLinha(dm.DBAUTO(), QStringLiteral("SELECT CM_CNPJ_CLI, CM_UF_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    return !c.isEmpty() && TomadorRetem(c.value(QStringLiteral("CM_CNPJ_CLI")).toString(), c.value(QStringLiteral("CM_UF_CLI")).toString());
}

TCentavos Pago(TCentavos servicos, TCentavos descIncond, TCentavos descCond)
{
    const TCentavos p = servicos - descIncond - descCond;
    return p.Centavos() < 0 ? TCentavos() : p;
}

TCentavos Retencao(TCentavos pago, double pAliq, bool bRetem) { return bRetem && pAliq > 0 ? pago.Percentual(pAliq) : TCentavos(); }

TRetencoes Retencoes(TCentavos pago, const TAliquotasRetidas& a, bool bRetem, const QDate& dia)
{
    const QString doc = QStringLiteral("NFSe");
    return {Retencao(pago, TransicaoTributos::AliquotaPisCofins(a.pis, dia, doc), bRetem),
            Retencao(pago, TransicaoTributos::AliquotaPisCofins(a.cofins, dia, doc), bRetem), Retencao(pago, a.inss, bRetem),
            Retencao(pago, a.ir, bRetem), Retencao(pago, a.csll, bRetem)};
}

void Escreve(QVariantMap& rps, const TRetencoes& r, const QString& sColunaIr)
{
    rps[QStringLiteral("CM_VAL_PIS")] = r.pis.Reais();
    rps[QStringLiteral("CM_VAL_COFINS")] = r.cofins.Reais();
    rps[QStringLiteral("CM_VAL_INSS")] = r.inss.Reais();
    rps[sColunaIr] = r.ir.Reais();
    rps[QStringLiteral("CM_VAL_CSLL")] = r.csll.Reais();
}

QString RecusaPisCofinsExtintos(const QDate& dEmissao, TCentavos pis, TCentavos cofins)
{
    if (!dEmissao.isValid() || (!pis.Positivo() && !cofins.Positivo())
        || !TransicaoTributos::PisCofinsExtintos(dEmissao, QStringLiteral("NFSe")))
        return {};
    QStringList retidos;
    if (pis.Positivo())
        retidos << s("PIS (R$ %1)").arg(pis.Texto());
    if (cofins.Positivo())
        retidos << s("COFINS (R$ %1)").arg(cofins.Texto());
    const QDate dUltimo = TransicaoTributos::UltimoDiaPisCofins();
    return s("O RPS retém %1, contribuições extintas %2, e é emitido em %3: o valor líquido da NFS-e ficaria errado.\r"
             "Use \"Recalcular\" no RPS (ou zere esses valores), salve e emita novamente.")
        .arg(retidos.join(QStringLiteral(" e ")),
             dUltimo.isValid() ? s("a partir de %1").arg(dUltimo.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))) : s("na data de emissão"),
             dEmissao.toString(QStringLiteral("dd/MM/yyyy")));
}

QString RecusaPisCofinsExtintos(const QVariantMap& rps, const QDate& dia)
{
    return RecusaPisCofinsExtintos(dia, TCentavos::DeColuna(rps.value(QStringLiteral("CM_VAL_PIS"))),
                                   TCentavos::DeColuna(rps.value(QStringLiteral("CM_VAL_COFINS"))));
}

QDate DiaDoRps(TDMPrincipal& dm, const QVariant& dEmissao)
{
    const QDate d = dEmissao.toDate();
    return d.isValid() ? d : dm.DataServidor();
}

TServicosPreparacao ParaPreparacao(TCentavos servicos, TCentavos desconto, bool bLevaDesconto)
{
    if (bLevaDesconto)
        return {servicos, desconto};
    return {Pago(servicos, desconto, TCentavos()), TCentavos()};
}

} // namespace ValoresPagosNFSe
