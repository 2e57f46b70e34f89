#include "receivables/CtrCard.h"

#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "finance/Cartoes.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

namespace {

QStringList nomesCtrCard(TDMPrincipal& p, const QString& sql)
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql);
    while (q.next()) {
        const QString v = q.value(0).toString().trimmed();
        if (!v.isEmpty() && !r.contains(v))
            r << v;
    }
    return r;
}

} // namespace

TCtrCard::TCtrCard(TDMPrincipal& principal) : TCtrRecebimentos(principal, Codigo(TFormaPagamento::Cartao)) {}

QStringList TCtrCard::Bandeiras()
{
    return nomesCtrCard(m_p, QStringLiteral("SELECT CM_NOM_BND FROM TAB_CAD_BND ORDER BY CM_NOM_BND"));
}

QStringList TCtrCard::Operadoras()
{
    return nomesCtrCard(m_p, QStringLiteral("SELECT CM_NOM_OPE FROM TAB_CAD_OPE ORDER BY CM_NOM_OPE"));
}

QStringList TCtrCard::Tipos()
{
    return Cartoes::Tipos();
}

TConsultaRecebimentos TCtrCard::Lista(const TFiltroCtrCard& f)
{
    QStringList onde;
    QVariantList valores;
    const QList<QPair<const char*, QString>> iguais{
        {"P.CM_BND_CARD", f.sBandeira}, {"P.CM_TIP_CARD", f.sTipo}, {"P.CM_NOM_OPE", f.sOperadora}};
    for (const auto& [coluna, valor] : iguais)
        if (!valor.isEmpty()) {
            onde << QString::fromLatin1(coluna) + QStringLiteral(" = ") + FiltroLike::kParametro;
            valores << valor;
        }
    if (const QString n = f.sNumApr.trimmed(); !n.isEmpty()) {
        onde << QStringLiteral("P.CM_NUM_APR LIKE ") + FiltroLike::kParametro + FiltroLike::kEscape;
        valores << FiltroLike::Contem(n);
    }
    // TARIFA only gives the fee's amount a column; the grid works it out of the row's amount and rate.
    return lista(f, QStringLiteral(", O.CM_NOM_OPE OPERADOR, CAST(NULL AS INTEGER) TARIFA"),
                 QStringLiteral(" LEFT JOIN TAB_CAD_OPE O ON O.CM_COD_OPE = P.CM_COD_OPE"), onde, valores,
                 {QStringLiteral("CM_DAT_PGT"), QStringLiteral("CM_BOM_PAR"), QStringLiteral("CM_VAL_PGT"), QStringLiteral("CM_BND_CARD"),
                  QStringLiteral("CM_VAL_CARD"), QStringLiteral("CM_NUM_APR")});
}

QSqlQuery TCtrCard::AbreLista(const TFiltroCtrCard& f)
{
    const TConsultaRecebimentos c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TTotaisCtrCard TCtrCard::Totais(const TFiltroCtrCard& f)
{
    const QList<TCentavos> t = somas(Lista(f), {QStringLiteral("CM_VAL_PGT"), QStringLiteral("CM_VAL_CARD")});
    return {t.value(0), t.value(1)};
}

void TCtrCard::MarcaBaixaTodos(int iLinhas, const QList<int>& codigos)
{
    TCtrRecebimentos::MarcaBaixaTodos(iLinhas, codigos, s("Nenhum CARTÃO selecionado."));
}

void TCtrCard::MarcaFluxoTodos(int iLinhas, const QList<int>& codigos)
{
    TCtrRecebimentos::MarcaFluxoTodos(iLinhas, codigos, s("Nenhum CARTÃO selecionado."));
}

void TCtrCard::AlteraOperador(int iCodPgt, const QString& sNome)
{
    TUnitOfWork u(m_p.DBAUTO());
    TPagamentosVenda(m_p).Altera(iCodPgt, {{QStringLiteral("CM_NOM_OPE"), sNome}});
    lanca(iCodPgt);
    u.Confirma();
}
