#include "taxes/IbsCbsSimples.h"

#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "taxes/IbsCbs.h"

namespace IbsCbsSimples {

std::optional<TConfig> Le(const QSqlDatabase& db)
{
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT FIRST 1 CM_TP_REGIME, CAST(CM_ALQ_IBS_SN * 10000 AS BIGINT), "
                                                   "CAST(CM_ALQ_CBS_SN * 10000 AS BIGINT) FROM TAB_IBSCBS_SN ORDER BY CM_COD"));
    if (!q.next())
        return std::nullopt;
    TConfig c;
    c.sTpRegime = q.value(0).toString().trimmed();
    c.pIbsSN = q.value(1).toLongLong();
    c.pCbsSN = q.value(2).toLongLong();
    return c;
}

void Grava(const QSqlDatabase& db, const TConfig& c)
{
    TUnitOfWork uow(db);
    ExecutaComando(db,
                   QStringLiteral("UPDATE OR INSERT INTO TAB_IBSCBS_SN (CM_COD, CM_TP_REGIME, CM_ALQ_IBS_SN, CM_ALQ_CBS_SN) "
                                  "VALUES (1, ?, CAST(? AS NUMERIC(9,4)), CAST(? AS NUMERIC(9,4))) MATCHING (CM_COD)"),
                   {c.sTpRegime.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(c.sTpRegime),
                    IbsCbs::TextoAliquota(c.pIbsSN, true), IbsCbs::TextoAliquota(c.pCbsSN, true)});
    uow.Confirma();
}

const QList<QPair<QString, QString>>& Regimes()
{
    static const QList<QPair<QString, QString>> r = {
        {QString(), s("Nenhum (Simples Nacional sem o regime regular, ou regime normal)")},
        {QStringLiteral("1"), s("1 - Simples Nacional (CRT 1 ou 2) com opção pelo regime regular do IBS e da CBS")},
        {QStringLiteral("2"), s("2 - Regime normal com opção pendente pelo CRT 1, sem regime regular do IBS e da CBS")},
        {QStringLiteral("3"), s("3 - Regime normal com opção pendente pelo CRT 2, sem regime regular do IBS e da CBS")},
        {QStringLiteral("4"), s("4 - Regime normal com opção pendente pelo Simples Nacional, com regime regular do IBS e da CBS")},
    };
    return r;
}

const QList<QPair<QString, QString>>& Atividades()
{
    static const QList<QPair<QString, QString>> r = {
        {QStringLiteral("01"), s("01 - Revenda ou venda de mercadorias industrializadas pelo contribuinte (Anexo I)")},
        {QStringLiteral("02"), s("02 - Demais bens materiais, sem incidência de ICMS (Anexo I)")},
        {QStringLiteral("03"), s("03 - Mercadorias industrializadas com industrialização incentivada na Zona Franca de Manaus (Anexo II)")},
        {QStringLiteral("04"), s("04 - Demais bens materiais com industrialização incentivada na Zona Franca de Manaus, sem ICMS (Anexo II)")},
        {QStringLiteral("90"), s("90 - Operações não tributáveis")},
    };
    return r;
}

QString AtividadeDoProduto(const QSqlDatabase& db, int iCodEst)
{
    const QString a =
        Sql::Primeiro(db, QStringLiteral("SELECT CM_CATIV_SN FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst}).toString().trimmed();
    for (const auto& [codigo, texto] : Atividades())
        if (codigo == a)
            return a;
    return kAtividadePadrao;
}

std::optional<TGrupos> Grupos(int iCrt, const QString& sTpRegime, QString& sErro)
{
    TGrupos g;
    const QString r = sTpRegime.trimmed();
    const auto recusa = [&](const QString& sPorque) {
        sErro = s("O regime do IBS/CBS configurado (%1) não serve ao CRT %2 da empresa: %3 Corrija em %4.")
                    .arg(r.isEmpty() ? s("nenhum") : r)
                    .arg(iCrt)
                    .arg(sPorque, kJanela);
        return std::nullopt;
    };
    switch (iCrt) {
    case 4:
        if (!r.isEmpty())
            return recusa(s("o MEI não tem regime do IBS/CBS."));
        g.bNenhum = true;
        g.bRegular = false;
        return g;
    case 1:
    case 2:
        if (!r.isEmpty() && r != QLatin1String("1"))
            return recusa(s("o Simples Nacional só tem o regime 1 (opção pelo regime regular)."));
        g.bAtividade = true;
        g.sTpRegime = r;
        if (r.isEmpty()) {
            g.bRegular = iCrt == 2;
            g.bCbsZero = iCrt == 2;
            g.bTribSN = true;
            g.bIbsSN = iCrt == 1;
        }
        return g;
    case 3:
        if (r == QLatin1String("1"))
            return recusa(s("o regime 1 é o do Simples Nacional (CRT 1 ou 2)."));
        g.sTpRegime = r;
        g.bAtividade = !r.isEmpty();
        g.bTribSN = r == QLatin1String("2") || r == QLatin1String("3");
        g.bIbsSN = r == QLatin1String("2");
        return g;
    default:
        sErro = s("O CRT %1 da empresa não é conhecido.").arg(iCrt);
        return std::nullopt;
    }
}

TValores Calcula(TCentavos vBC, const TConfig& c, const QString& sAtividade)
{
    TValores v;
    if (sAtividade == QLatin1String("90"))
        return v;
    v.pIbsSN = c.pIbsSN;
    v.pCbsSN = c.pCbsSN;
    v.vIbsSN = IbsCbs::Valor(vBC, c.pIbsSN);
    v.vCbsSN = IbsCbs::Valor(vBC, c.pCbsSN);
    return v;
}

} // namespace IbsCbsSimples
