#include "stock/Movimentacao.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

namespace Movimentacao {

namespace {

QVariant codigoMovimentacao(TDMPrincipal& p, const QString& sql, const QVariantList& v)
{
    const QVariant r = Sql::Primeiro(p.DBAUTO(), sql, v);
    return r.isValid() && !r.isNull() ? r : QVariant();
}

// The product conditions both lists share, on the product alias P.
QString condicoesProdutoMov(TDMPrincipal& p, const TFiltro& f, QVariantList& v)
{
    QString sql = s(" AND (P.CM_STA_TUS IS NULL OR P.CM_STA_TUS <> ?)");
    v << s("IN");
    if (!f.sFabricante.isEmpty() && f.sFabricante != kTodos) {
        const QVariant fab =
            codigoMovimentacao(p, s("SELECT FIRST 1 CM_COD_FAB FROM TAB_CAD_FAB WHERE CM_DES_FAB = ? ORDER BY CM_COD_FAB"), {f.sFabricante});
        if (fab.isValid()) {
            sql += s(" AND P.CM_COD_FAB = ?");
            v << fab;
        }
    }
    if (!f.sGrupo.isEmpty() && f.sGrupo != kTodos) {
        const QVariant grp =
            codigoMovimentacao(p, s("SELECT FIRST 1 CM_COD_GRP FROM TAB_GRP_PROD WHERE CM_DES_GRP = ? ORDER BY CM_COD_GRP"), {f.sGrupo});
        if (grp.isValid()) {
            sql += s(" AND P.CM_COD_GRP = ?");
            v << grp;
            if (!f.sSubGrupo.isEmpty() && f.sSubGrupo != kTodos) {
                const QVariant sub = codigoMovimentacao(
                    p, s("SELECT FIRST 1 CM_COD_SUB FROM TAB_SUB_GRP WHERE CM_DES_SUB = ? AND CM_COD_GRP = ? ORDER BY CM_COD_SUB"),
                    {f.sSubGrupo, grp});
                if (sub.isValid()) {
                    sql += s(" AND P.CM_COD_SUB = ?");
                    v << sub;
                }
            }
        }
    }
    auto padrao = [&](const QString& t) { return f.bTem ? s("%") + t + s("%") : t + s("%"); };
    if (!f.sDescricao.trimmed().isEmpty())
        sql += s(" AND ") + FiltroLike::Condicao(s("P.CM_DES_PROD"), padrao(f.sDescricao), v);
    if (!f.sCodigos.trimmed().isEmpty()) {
        QStringList ou;
        for (const char* c : {"P.CM_COD_ORG", "P.CM_COD_AUT", "P.CM_COD_AUT_LMP", "P.CM_COD_FOR", "P.CM_COD_FOR_LMP", "P.CM_COD_BAR"})
            ou << FiltroLike::Condicao(s(c), padrao(f.sCodigos), v);
        sql += s(" AND (") + ou.join(s(" OR ")) + s(")");
    }
    return sql;
}

// The columns shown of a product, with the names of its codes (a subgroup only under its group).
const char* const kColunasProdMov =
    "P.CM_COD_EST, P.CM_UNI_DAD, P.CM_DES_PROD, P.CM_VAL_VND, P.CM_COD_AUT, P.CM_COD_FOR, P.CM_APL_ICA, P.CM_QTD_DSP, "
    "P.CM_LOC_EST, P.CM_VAL_CMP, P.CM_VAL_CUST, FAB.CM_DES_FAB, GRP.CM_DES_GRP, "
    "CASE WHEN GRP.CM_COD_GRP IS NOT NULL THEN SUB.CM_DES_SUB END AS CM_DES_SUB";
const char* const kJuncoesProdMov =
    " LEFT JOIN TAB_CAD_FAB FAB ON FAB.CM_COD_FAB = P.CM_COD_FAB LEFT JOIN TAB_GRP_PROD GRP ON GRP.CM_COD_GRP = P.CM_COD_GRP "
    "LEFT JOIN TAB_SUB_GRP SUB ON SUB.CM_COD_SUB = P.CM_COD_SUB";

TLinha linhaMov(const QVariantMap& m)
{
    TLinha l;
    l.iCodEst = m.value(s("CM_COD_EST")).toInt();
    l.dQtd = m.value(s("QTDE")).toDouble();
    l.sUnidade = m.value(s("CM_UNI_DAD")).toString();
    l.sDescricao = m.value(s("CM_DES_PROD")).toString();
    l.sCodLoja = m.value(s("CM_COD_AUT")).toString();
    l.sCodFab = m.value(s("CM_COD_FOR")).toString();
    l.sFabricante = m.value(s("CM_DES_FAB")).toString();
    l.sGrupo = m.value(s("CM_DES_GRP")).toString();
    l.sSubGrupo = m.value(s("CM_DES_SUB")).toString();
    l.sAplicacao = m.value(s("CM_APL_ICA")).toString();
    l.sLocal = m.value(s("CM_LOC_EST")).toString();
    l.valorVenda = TCentavos::DeColuna(m.value(s("CM_VAL_VND")));
    l.dDisponivel = m.value(s("CM_QTD_DSP")).toDouble();
    return l;
}

const QString& provMov(TSaida saida)
{
    static const QString os = s("ORDEM DE SERVICO"), vnd = s("VENDA"), man = s("SAIDA MANUAL"), dev = s("DEVOLUCAO"), nada;
    switch (saida) {
    case TSaida::OrdensServico:
        return os;
    case TSaida::Vendas:
        return vnd;
    case TSaida::Manuais:
        return man;
    case TSaida::Devolucoes:
        return dev;
    case TSaida::Todas:
        break;
    }
    return nada;
}

QString grupoSql(const QString& colunas)
{
    // Grouped by every shown column but the sums.
    QStringList g;
    for (const QString& c : colunas.split(s(", ")))
        if (!c.startsWith(s("CASE")))
            g << c;
    g << s("GRP.CM_COD_GRP") << s("SUB.CM_DES_SUB");
    return g.join(s(", "));
}

} // namespace

TLista Entradas(TDMPrincipal& principal, const TFiltro& f)
{
    QVariantList v{f.inicio, f.termino};
    QString sql = s("SELECT ") + s(kColunasProdMov)
                  + s(", SUM(E.CM_QTD_PEC) AS QTDE, SUM(E.CM_VAL_TOT) AS TOTAL, SUM(E.CM_CUSTO_TOT) AS CUSTO "
                      "FROM TAB_ITE_NF E JOIN TAB_CAD_PROD P ON P.CM_COD_EST = E.CM_COD_EST")
                  + s(kJuncoesProdMov) + s(" WHERE E.CM_DAT_ENT BETWEEN ? AND ?");
    if (f.nota == TNota::ComNota)
        sql += s(" AND E.CM_COD_NF IS NOT NULL");
    else if (f.nota == TNota::SemNota)
        sql += s(" AND E.CM_COD_NF IS NULL");
    sql += condicoesProdutoMov(principal, f, v);
    sql += s(" GROUP BY ") + grupoSql(s(kColunasProdMov)) + s(" ORDER BY P.CM_DES_PROD, P.CM_COD_EST");
    TLista r;
    for (const QVariantMap& m : Sql::Linhas(principal.DBAUTO(), sql, v)) {
        TLinha l = linhaMov(m);
        l.total = TCentavos::DeColuna(m.value(s("TOTAL")));
        l.totalCusto = TCentavos::DeColuna(m.value(s("CUSTO")));
        r.total += l.total;
        r.dQtd += l.dQtd;
        r.linhas << l;
    }
    return r;
}

TLista Saidas(TDMPrincipal& principal, const TFiltro& f)
{
    QVariantList v{f.inicio, f.termino};
    QString sql = s("SELECT ") + s(kColunasProdMov)
                  + s(", SUM(H.QTD) AS QTDE, SUM(H.VALLIQ) AS TOTAL FROM HIST_SAI_TOT H JOIN TAB_CAD_PROD P ON P.CM_COD_EST = H.CODEST")
                  + s(kJuncoesProdMov) + s(" WHERE H.DATA BETWEEN ? AND ?");
    if (f.saida != TSaida::Todas) {
        sql += s(" AND H.PROV = ?");
        v << provMov(f.saida);
    }
    sql += condicoesProdutoMov(principal, f, v);
    sql += s(" GROUP BY ") + grupoSql(s(kColunasProdMov)) + s(" ORDER BY P.CM_DES_PROD, P.CM_COD_EST");
    TLista r;
    for (const QVariantMap& m : Sql::Linhas(principal.DBAUTO(), sql, v)) {
        TLinha l = linhaMov(m);
        // The purchase and cost bases value the quantity at today's price, not the price sold.
        if (f.base == TBase::Venda)
            l.total = TCentavos::DeColuna(m.value(s("TOTAL")));
        else
            l.total = TCentavos::DeColuna(m.value(f.base == TBase::Compra ? s("CM_VAL_CMP") : s("CM_VAL_CUST"))).Vezes(l.dQtd);
        r.total += l.total;
        r.dQtd += l.dQtd;
        r.linhas << l;
    }
    return r;
}

QStringList Fornecedores(TDMPrincipal& principal, int iCodEst, const TFiltro& f)
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                s("SELECT CM_FOR_NEC FROM TAB_ITE_NF WHERE CM_COD_EST = ? AND CM_DAT_ENT BETWEEN ? AND ? "
                                  "ORDER BY CM_DAT_ENT, CM_COD_ITE"),
                                {iCodEst, f.inicio, f.termino});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QList<QVariantMap> DetalhesSaida(TDMPrincipal& principal, int iCodEst, const TFiltro& f)
{
    // The date shown is the document's (the sale's, the order's exit), and the period applies to it.
    QString sql = s("SELECT * FROM (SELECT H.PROV, H.NUM AS NUMERO, H.QTD AS QTDE, "
                    "CASE H.PROV WHEN ? THEN CAST(V.CM_DAT_VND AS DATE) WHEN ? THEN O.CM_DAT_SAI ELSE H.DATA END AS DATA, "
                    "CASE H.PROV WHEN ? THEN V.CM_NOM_CLI WHEN ? THEN O.CM_NOM_CLI WHEN ? THEN F.CM_RAZ_SOC ELSE NULL END AS CLIENTE "
                    "FROM HIST_SAI_TOT H LEFT JOIN TAB_VND_BAL V ON V.CM_COD_VND = H.CODPAI "
                    "LEFT JOIN TAB_CAD_OS O ON O.CM_COD_OS = H.CODPAI "
                    // A return names its supplier: its line, the return, the return's supplier.
                    "LEFT JOIN TAB_ITE_DEV ID ON H.TABELA = 'TAB_ITE_DEV' AND ID.CM_COD_ITE_DEV = H.CODTAB "
                    "LEFT JOIN TAB_CAD_DEV D ON D.CM_COD_DEV = ID.CM_COD_DEV "
                    "LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = D.CM_COD_FOR WHERE H.CODEST = ?");
    QVariantList v{s("VENDA"), s("ORDEM DE SERVICO"), s("VENDA"), s("ORDEM DE SERVICO"), s("DEVOLUCAO"), iCodEst};
    if (f.saida != TSaida::Todas) {
        sql += s(" AND H.PROV = ?");
        v << provMov(f.saida);
    }
    sql += s(") D WHERE D.DATA BETWEEN ? AND ? ORDER BY D.DATA, D.NUMERO");
    v << f.inicio << f.termino;
    QList<QVariantMap> r = Sql::Linhas(principal.DBAUTO(), sql, v);
    for (QVariantMap& m : r) {
        const QString prov = m.value(s("PROV")).toString().trimmed();
        const QString tipo = prov == s("VENDA")              ? s("VENDA BALCAO")
                             : prov == s("ORDEM DE SERVICO") ? s("ORDEM DE SERVIÇO")
                             : prov == s("DEVOLUCAO")        ? s("DEVOLUÇÃO")
                                                             : s("SAÍDA MANUAL");
        m.insert(s("TIPO"), tipo);
        if (prov == s("SAIDA MANUAL"))
            m.insert(s("CLIENTE"), s("SAÍDA MANUAL"));
    }
    return r;
}

QString Titulo(bool bEntradas, const TFiltro& f)
{
    if (bEntradas)
        return f.nota == TNota::ComNota   ? s("RELATÓRIO DE ENTRADAS COM NF")
               : f.nota == TNota::SemNota ? s("RELATÓRIO DE ENTRADAS SEM NF")
                                          : s("RELATÓRIO DE ENTRADAS");
    switch (f.saida) {
    case TSaida::OrdensServico:
        return s("RELATÓRIO DE SAÍDAS POR OS");
    case TSaida::Vendas:
        return s("RELATÓRIO DE SAÍDAS POR VENDA");
    case TSaida::Manuais:
        return s("RELATÓRIO DE SAÍDAS MANUAIS");
    case TSaida::Devolucoes:
        return s("RELATÓRIO DE DEVOLUÇÕES");
    case TSaida::Todas:
        break;
    }
    return s("RELATÓRIO DE SAÍDAS");
}

namespace {
std::unique_ptr<TRelatorio> relatorioMovimentacao(TDMPrincipal& principal, bool bEntradas, const TLista& lista, const TFiltro& f,
                                                  const TOpcoesImpressao& op);
} // namespace

std::unique_ptr<TRelatorio> Relatorio(TDMPrincipal& principal, bool bEntradas, const TLista& lista, const TFiltro& f,
                                      const TOpcoesImpressao& op)
{
    return bEntradas ? TFrmDMImpRelatEntrs(principal, lista, f, op) : TFrmDMImpRelatSai(principal, lista, f, op);
}

std::unique_ptr<TRelatorio> TFrmDMImpRelatEntrs(TDMPrincipal& principal, const TLista& lista, const TFiltro& f,
                                                const TOpcoesImpressao& op)
{
    return relatorioMovimentacao(principal, true, lista, f, op);
}

std::unique_ptr<TRelatorio> TFrmDMImpRelatSai(TDMPrincipal& principal, const TLista& lista, const TFiltro& f,
                                              const TOpcoesImpressao& op)
{
    return relatorioMovimentacao(principal, false, lista, f, op);
}

namespace {
std::unique_ptr<TRelatorio> relatorioMovimentacao(TDMPrincipal& principal, bool bEntradas, const TLista& lista, const TFiltro& f,
                                                  const TOpcoesImpressao& op)
{
    auto r = std::make_unique<TRelatorio>(principal, bEntradas ? s("ImpRelatEnt") : s("ImpRelatSai"));
    if (!r->Valido())
        return r;
    QList<QVariantMap> linhas;
    for (const TLinha& l : lista.linhas)
        // The printed entry rows carry the cost of their rows; the exits the window's value.
        linhas << QVariantMap{{s("DESCRICAO"), l.sDescricao},
                              {s("CODFAB"), l.sCodFab},
                              {s("CODLOJA"), l.sCodLoja},
                              {s("FABRICANTE"), l.sFabricante},
                              {s("TOTAL"), (bEntradas ? l.totalCusto : l.total).Reais()},
                              {s("QTD"), l.dQtd},
                              {s("DISPONIVEL"), l.dDisponivel},
                              {s("LOCAL"), l.sLocal},
                              {s("APLICACAO"), op.bAplicacao ? s("Aplicação: ") + l.sAplicacao : QString()}};
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    r->DefineParametro(s("titulo"), Titulo(bEntradas, f));
    r->DefineParametro(s("empresa"), Sql::Primeiro(principal.DBAUTO(), s("SELECT FIRST 1 CM_FAN_TAS FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")));
    r->DefineParametro(s("periodo"), f.inicio.toString(s("dd/MM/yyyy")) + s(" a ") + f.termino.toString(s("dd/MM/yyyy")));
    auto texto = [](const QString& t) { return t.isEmpty() ? s("Todos") : t; };
    r->DefineParametro(s("grupo"), texto(f.sGrupo));
    r->DefineParametro(s("subgrupo"), texto(f.sSubGrupo));
    r->DefineParametro(s("fabricante"), texto(f.sFabricante));
    r->DefineParametro(s("total"), Texto::FormatFloat(s("#,##0.00"), lista.total.Reais()));
    r->DefineParametro(s("quantidade"), QString::number(lista.dQtd, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    if (!bEntradas)
        r->DefineParametro(s("base"), f.base == TBase::Venda    ? s("(com base no valor de venda)")
                                      : f.base == TBase::Compra ? s("(com base no valor de compra atual)")
                                                                : s("(com base no valor de custo atual)"));
    if (op.bInfAdicionais)
        r->DefineParametro(s("adicionais"), true);
    if (op.bAplicacao)
        r->DefineParametro(s("aplicacao"), true);
    return r;
}

} // namespace

} // namespace Movimentacao
