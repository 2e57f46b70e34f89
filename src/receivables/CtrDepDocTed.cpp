#include "receivables/CtrDepDocTed.h"

#include "core/FormaPagamento.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

TCtrDepDocTed::TCtrDepDocTed(TDMPrincipal& principal) : TCtrRecebimentos(principal, Codigo(TFormaPagamento::Deposito))
{
    m_bSoComConta = false;
    m_bVerificaQuitados = true;
}

QString TCtrDepDocTed::SemLinhas()
{
    return s("Nenhum Depósito DOC. TED. selecionado.");
}

QStringList TCtrDepDocTed::Contas() const
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
    while (q.next()) {
        const QString nome = q.value(0).toString().trimmed();
        if (!nome.isEmpty())
            r << nome;
    }
    return r;
}

TConsultaRecebimentos TCtrDepDocTed::Lista(const TFiltroCtrDepDocTed& f) const
{
    QStringList onde;
    QVariantList valores;
    filtraConta(f.sBcoConta, onde, valores);
    return lista(f,
                 QStringLiteral(", SUBSTRING(CASE WHEN P.CM_COD_CLI < 2 THEN F.CM_NOM_CLI ELSE C.CM_RAZ_SOC END FROM 1 FOR 150) "
                                "NOMECLIENTE"),
                 QString(), onde, valores, {QStringLiteral("CM_DAT_PGT"), QStringLiteral("CM_BOM_PAR"), QStringLiteral("CM_VAL_PGT")});
}

QSqlQuery TCtrDepDocTed::AbreLista(const TFiltroCtrDepDocTed& f) const
{
    const TConsultaRecebimentos c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TCentavos TCtrDepDocTed::Total(const TFiltroCtrDepDocTed& f) const
{
    return somas(Lista(f), {QStringLiteral("CM_VAL_PGT")}).value(0);
}

QList<int> TCtrDepDocTed::Codigos(const TFiltroCtrDepDocTed& f) const
{
    QList<int> r;
    QSqlQuery q = AbreLista(f);
    while (q.next())
        r << q.value(QStringLiteral("CM_COD_PGT")).toInt();
    return r;
}

void TCtrDepDocTed::MarcaBaixaTodos(int iLinhas, const QList<int>& codigos)
{
    TCtrRecebimentos::MarcaBaixaTodos(iLinhas, codigos, SemLinhas());
}

void TCtrDepDocTed::MarcaFluxoTodos(int iLinhas, const QList<int>& codigos)
{
    TCtrRecebimentos::MarcaFluxoTodos(iLinhas, codigos, SemLinhas());
}
