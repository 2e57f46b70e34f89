#include "statistics/CurvaABC.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QSqlQuery>

#include <cmath>

namespace CurvaABC {

QString ConfereLimites(const QString& sA, const QString& sB, const QString& sC, int* iCampo)
{
    const QString textos[3] = {sA, sB, sC};
    const char* const nomes[3] = {"A", "B", "C"};
    int v[3] = {0, 0, 0};
    auto falha = [&](int i, const QString& t) {
        if (iCampo)
            *iCampo = i;
        return t;
    };
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = textos[i].trimmed().toInt(&ok);
        if (!ok)
            return falha(i, s("O valor do enquadramento ") + s(nomes[i]) + s(" está incorreto."));
        if (v[i] <= 0)
            return falha(i, s("O valor do enquadramento ") + s(nomes[i]) + s(" deve ser maior que zero."));
    }
    if (v[1] >= v[0])
        return falha(1, s("O valor do enquadramento B deve ser inferior ao valor de A."));
    if (v[2] >= v[1])
        return falha(2, s("O valor do enquadramento C deve ser inferior ao valor de B."));
    if (v[0] + v[1] + v[2] != 100)
        return falha(0, s("A soma do enquadramentos A, B e C deve ser 100."));
    if (iCampo)
        *iCampo = -1;
    return {};
}

int Fronteira(const QList<TPonto>& curva, double dLimite)
{
    int r = -1;
    double melhor = 0;
    for (const TPonto& p : curva) {
        const double d = std::abs(p.dAcumulado - dLimite);
        if (r < 0 || d < melhor) {
            r = p.iCodEst;
            melhor = d;
        }
    }
    return r;
}

TResultado Calcula(TDMPrincipal& p, int iA, int iB, int iC, const QDate& de, const QDate& ate)
{
    TResultado r;
    QList<TPonto> curva;
    {
        QSqlQuery q = Sql::Consulta(p.DBAUTO(), s("SELECT CODEST, PERCENTUALACUM FROM CURVAABC(?, ?) ORDER BY ORDEM"), {de, ate});
        while (q.next())
            curva << TPonto{q.value(0).toInt(), q.value(1).toDouble()};
    }
    r.iA = Fronteira(curva, iA);
    r.iB = Fronteira(curva, iA + iB);
    r.iC = Fronteira(curva, iA + iB + iC);
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                s("SELECT C.CLASSIFICACAO, C.PERCENTUAL, C.PERCENTUALACUM, P.CM_DES_PROD, P.CM_COD_AUT, P.CM_COD_FOR, "
                                  "C.QTDVENDIDO, C.VENDA, P.CM_QTD_EST, C.ORDEM, C.CODEST FROM CLASSIFICACAO_ABC(?, ?, ?, ?, ?) C "
                                  "JOIN TAB_CAD_PROD P ON P.CM_COD_EST = C.CODEST WHERE C.CLASSIFICACAO <> 'D' ORDER BY C.ORDEM"),
                                {r.iA, r.iB, r.iC, de, ate});
    while (q.next()) {
        TLinha l;
        l.sClassificacao = q.value(0).toString();
        l.dPercentual = q.value(1).toDouble();
        l.dAcumulado = q.value(2).toDouble();
        l.sDescricao = q.value(3).toString();
        l.sCodAut = q.value(4).toString();
        l.sCodFor = q.value(5).toString();
        l.dQtdVendido = q.value(6).toDouble();
        l.dVenda = q.value(7).toDouble();
        l.dQtdEst = q.value(8).toDouble();
        l.iOrdem = q.value(9).toInt();
        l.iCodEst = q.value(10).toInt();
        r.linhas << l;
    }
    return r;
}

} // namespace CurvaABC
