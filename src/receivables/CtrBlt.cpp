#include "receivables/CtrBlt.h"

#include "context/DMPrincipal.h"
#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "posting/BaixaPagamento.h"

TCtrBlt::TCtrBlt(TDMPrincipal& principal) : TCtrRecebimentos(principal, Codigo(TFormaPagamento::Boleto))
{
    m_bVerificaQuitados = true;
}

const QStringList& TCtrBlt::Ordens()
{
    static const QStringList o = {QStringLiteral("CM_DAT_PGT"), QStringLiteral("CM_BOM_PAR"), QStringLiteral("CM_NUM_CHQ"),
                                  QStringLiteral("CM_NOS_NUM"), QStringLiteral("CM_PAR_CEL"), QStringLiteral("CM_VAL_PGT"),
                                  QStringLiteral("CM_VAL_PGO"), QStringLiteral("CM_TAR_BLT"), QStringLiteral("CM_DES_CNT")};
    return o;
}

QStringList TCtrBlt::Contas() const
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_DES_BCO"));
    while (q.next())
        if (!q.value(0).toString().trimmed().isEmpty())
            r << q.value(0).toString().trimmed();
    return r;
}

TConsultaRecebimentos TCtrBlt::Lista(const TFiltroCtrBlt& f) const
{
    QStringList onde;
    QVariantList valores;
    filtraConta(f.sBcoConta, onde, valores);
    if (f.bEmit != f.bManual)
        onde << (f.bEmit ? QStringLiteral("P.CM_NOS_NUM IS NOT NULL") : QStringLiteral("P.CM_NOS_NUM IS NULL"));
    if (!f.sNumBlt.trimmed().isEmpty()) {
        onde << QStringLiteral("P.CM_NUM_CHQ CONTAINING ?");
        valores << f.sNumBlt.trimmed();
    }
    if (!f.sNossoNum.trimmed().isEmpty()) {
        onde << QStringLiteral("P.CM_NOS_NUM CONTAINING ?");
        valores << f.sNossoNum.trimmed();
    }
    // A return's settlement moves the good-for date to the day of the credit (the posting reads it there):
    // the slip's due date is the one it was issued with, and the credit's day is told apart.
    return lista(f,
                 QStringLiteral(", (COALESCE(P.CM_VAL_PGO, 0) - COALESCE(P.CM_TAR_BLT, 0)) CREDITADO, "
                                "COALESCE(E.CM_DAT_VEN, P.CM_BOM_PAR) VENCIMENTO, "
                                "CASE WHEN P.CM_BAX_PGT = 'S' THEN COALESCE(P.CM_DAT_BXA, P.CM_BOM_PAR) END CREDITO"),
                 QStringLiteral(" LEFT JOIN TAB_BLT_EMI E ON E.CM_NOS_NUM = P.CM_NOS_NUM"), onde, valores, Ordens());
}

QSqlQuery TCtrBlt::AbreLista(const TFiltroCtrBlt& f) const
{
    const TConsultaRecebimentos c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TTotaisCtrBlt TCtrBlt::Totais(const TFiltroCtrBlt& f) const
{
    const QList<TCentavos> v = somas(Lista(f), {QStringLiteral("CM_VAL_PGT"), QStringLiteral("CM_VAL_PGO"), QStringLiteral("CM_TAR_BLT")});
    TTotaisCtrBlt t{v.value(0), v.value(1), v.value(2), {}};
    t.creditado = TCentavos::DeCentavos(t.pago.Centavos() - t.tarifa.Centavos());
    return t;
}

bool TCtrBlt::AlteraBaixaBlt(int iCodPgt, bool bBaixa, const std::function<int(const QString&, const Janelas::Propriedades&)>& abre)
{
    return BaixaPagamento::Altera(m_p, iCodPgt, bBaixa, abre, true);
}
