#include "cash/ExtratoCaixa.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ExtratoCaixa {

QList<TLinhaExtrato> Extrato(TDMPrincipal& principal, int iCodDia)
{
    QList<TLinhaExtrato> linhas;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), QStringLiteral("SELECT * FROM EXTRATO_CAIXA(?)"), {iCodDia});
    const QSqlRecord r = q.record();
    const auto campo = [&](const char* nome) { return q.value(r.indexOf(QLatin1String(nome))); };
    while (q.next()) {
        TLinhaExtrato l;
        l.sTipo = campo("TIPO").toString().trimmed();
        l.data = campo("DATA").toDateTime();
        l.sMovimento = campo("MOVIMENTO").toString();
        l.bValor = !campo("VALOR").isNull();
        l.iValor = TCentavos::DeColuna(campo("VALOR"));
        l.iCredito = TCentavos::DeColuna(campo("CREDITO"));
        l.iDebito = TCentavos::DeColuna(campo("DEBITO"));
        l.iSaldoDin = TCentavos::DeColuna(campo("SALDO_DIN"));
        l.iSaldoCar = TCentavos::DeColuna(campo("SALDO_CAR"));
        l.iSaldoChq = TCentavos::DeColuna(campo("SALDO_CHQ"));
        l.iSaldoBlt = TCentavos::DeColuna(campo("SALDO_BLT"));
        l.iSaldoDep = TCentavos::DeColuna(campo("SALDO_DEP"));
        l.sDetalhes = campo("DETALHES").toString();
        linhas << l;
    }
    return linhas;
}

QString DescricaoDia(TDMPrincipal& principal, int iCodDia)
{
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT B.CM_DES_CXA, A.CM_DIA FROM TAB_DIA_CXA A "
                                               "JOIN TAB_CAD_CXA B ON B.CM_COD_CXA = A.CM_COD_CXA WHERE A.CM_COD_DIA_CXA = ?"),
                                {iCodDia});
    if (!q.next())
        return {};
    // The day as the program shows dates, not as the database turns a date into text.
    return q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QList<TDiaDeCaixa> Dias(TDMPrincipal& principal, int iCodCxa, bool bSemPeriodo, const QDate& ini, const QDate& fim)
{
    QString sql = QStringLiteral("SELECT A.CM_COD_DIA_CXA, B.CM_DES_CXA, A.CM_DIA, CAST(A.CM_DATA_FECHA AS DATE) "
                                 "FROM TAB_DIA_CXA A, TAB_CAD_CXA B WHERE B.CM_COD_CXA = A.CM_COD_CXA");
    QVariantList valores;
    if (iCodCxa > 0) {
        sql += QStringLiteral(" AND A.CM_COD_CXA = ?");
        valores << iCodCxa;
    }
    if (!bSemPeriodo) {
        sql += QStringLiteral(" AND A.CM_DIA BETWEEN ? AND ?");
        valores << ini << fim;
    }
    sql += QStringLiteral(" ORDER BY A.CM_COD_DIA_CXA");
    QList<TDiaDeCaixa> dias;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), sql, valores);
    while (q.next())
        dias << TDiaDeCaixa{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toDate()};
    return dias;
}

} // namespace ExtratoCaixa
