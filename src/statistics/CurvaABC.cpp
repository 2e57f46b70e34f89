/*
 * Validates three percentage limits and sorts the products sold in a period into groups A, B and
 * C. Calcula reads the whole curve with one query, asks Fronteira for the row that closes each
 * group, then walks the same rows in ranking order to class them. It does not test the limits
 * itself, so a caller runs ConfereLimites first. Nothing is kept between calls.
 */
#include "statistics/CurvaABC.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QSqlQuery>

#include <algorithm>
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
    // Each field is tested completely before the next, so the first one at fault supplies both the
    // text and the index in iCampo.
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
    // Tested last: 60, 30 and 20 are in descending order but add up to 110, so they stop here with
    // the focus on A.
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
        // The first row is taken unconditionally. For a limit of 70 and cumulative shares 45, 68
        // and 74 the distances are 25, 2 and 4, so the key of the second row is returned.
        if (r < 0 || d < melhor) {
            r = p.iCodEst;
            melhor = d;
        }
    }
    return r;
}

TResultado Calcula(TDMPrincipal& p, int iA, int iB, int iC, const QDate& de, const QDate& ate)
{
    // The ranking is read once with the products' columns (CLASSIFICACAO_ABC would rank the
    // period again) and classified here as that procedure does; a product sold but no longer
    // registered still takes its place in the curve and its boundaries, and is not shown.
    struct TPosto {
        TLinha l;
        bool bCadastrado = false;
    };
    TResultado r;
    QList<TPosto> postos;
    QList<TPonto> curva;
    {
        QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                    s("SELECT C.CODEST, C.PERCENTUALACUM, C.PERCENTUAL, C.QTDVENDIDO, C.VENDA, C.ORDEM, P.CM_COD_EST, "
                                      "P.CM_DES_PROD, P.CM_COD_AUT, P.CM_COD_FOR, P.CM_QTD_EST FROM CURVAABC(?, ?) C "
                                      "LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = C.CODEST ORDER BY C.ORDEM"),
                                    {de, ate});
        while (q.next()) {
            TPosto t;
            t.l.iCodEst = q.value(0).toInt();
            t.l.dAcumulado = q.value(1).toDouble();
            t.l.dPercentual = q.value(2).toDouble();
            t.l.dQtdVendido = q.value(3).toDouble();
            t.l.dVenda = q.value(4).toDouble();
            t.l.iOrdem = q.value(5).toInt();
            // A null joined key means the LEFT JOIN found no product.
            t.bCadastrado = !q.value(6).isNull();
            t.l.sDescricao = q.value(7).toString();
            t.l.sCodAut = q.value(8).toString();
            t.l.sCodFor = q.value(9).toString();
            t.l.dQtdEst = q.value(10).toDouble();
            curva << TPonto{t.l.iCodEst, t.l.dAcumulado};
            postos << t;
        }
    }
    // The limits are added up because the curve is cumulative: 70, 20 and 10 look for 70, 90 and
    // 100. Shares of 60, 85 and 100 then close A, B and C with the first, second and third row.
    r.iA = Fronteira(curva, iA);
    r.iB = Fronteira(curva, iA + iB);
    r.iC = Fronteira(curva, iA + iB + iC);
    // Each row takes the class of the boundaries passed before it; past C it is "D", never shown.
    int iPassou = 0; // 0 none, 1 A, 2 B, 3 C
    for (TPosto& t : postos) {
        if (iPassou == 3)
            break;
        // The class is given before the boundary test, so a boundary product belongs to the group
        // it closes.
        t.l.sClassificacao = iPassou == 2 ? s("C") : iPassou == 1 ? s("B") : s("A");
        if (t.bCadastrado)
            r.linhas << t.l;
        // C is tested first because one row can close several groups. A single product at 100
        // closes all three: it is shown as A and the walk ends.
        if (t.l.iCodEst == r.iC)
            iPassou = 3;
        else if (t.l.iCodEst == r.iB)
            iPassou = std::max(iPassou, 2);
        else if (t.l.iCodEst == r.iA)
            iPassou = std::max(iPassou, 1);
    }
    return r;
}

} // namespace CurvaABC
