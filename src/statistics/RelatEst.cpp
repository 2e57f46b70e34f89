/*
 * Turns the product report's filters into SQL with its bound values, and runs it for the grid, the
 * keys, the counters and the inventory. Consulta and Contadores build their conditions with the
 * same helpers for the status and the other filters. These helpers return text with ? marks and
 * append the values to a list they are given, so the order of the calls has to be the order of the
 * marks in the SQL. Both may also write to the filter they receive, as a maker name that is not
 * found goes back to kTodos. The remaining functions read typed dates and days, fill the boxes and
 * write the log.
 */
#include "statistics/RelatEst.h"

#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "core/Instalacao.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "ui/ModeloConsulta.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace RelatEst {

namespace {

// The status of an inactive product. The conditions that exclude it test IS NULL as well, because
// in SQL a null compared with <> is not true and a product without a status would vanish from the
// list.
const char* const kInativo = "IN";

// The columns of the listing query, the grid's first in the grid's order (EXTRA seventh), then
// those the window, the colours and the prints read.
const char* const kGradeAntesRelatEst = "A.CM_DES_PROD, A.CM_UNI_DAD, A.CM_COD_AUT, A.CM_COD_FOR, A.CM_ENT_EST, A.CM_SAI_EST, ";
// %1 receives the location expression, which depends on the setting read by automaticaRelatEst.
// The subqueries with FIRST 1 give one value for each product, so a missing maker, group or
// subgroup leaves a null instead of dropping the row.
const char* const kGradeDepoisRelatEst =
    ", A.CM_MAX_EST, A.CM_MIN_EST, A.CM_QTD_EST, A.CM_QTD_RSV, A.CM_VAL_CMP, A.CM_ACR_CMP, A.CM_VAL_CUST, A.CM_POR_LCR, "
    "A.CM_VAL_VND, (SELECT FIRST 1 F.CM_DES_FAB FROM TAB_CAD_FAB F WHERE F.CM_COD_FAB = A.CM_COD_FAB) AS FABRICANTE, "
    "(SELECT RESULT FROM APLICACAO(A.CM_COD_EST)) AS CM_APL_ICA, A.CM_COD_ORG, A.CM_COD_BAR, %1 AS LOCAL, "
    "(SELECT FIRST 1 G.CM_DES_GRP FROM TAB_GRP_PROD G WHERE G.CM_COD_GRP = A.CM_COD_GRP) AS GRUPO, "
    "(SELECT FIRST 1 S.CM_DES_SUB FROM TAB_SUB_GRP S WHERE S.CM_COD_SUB = A.CM_COD_SUB) AS SUBGRUPO, A.CM_NCM, A.CM_CSOSN, "
    "A.CM_CST, A.CM_PESO, A.CM_COD_PROD1, A.CM_COD_PROD2, A.CM_COD_PROD3, A.CM_COD_PROD4, A.CM_COD_PROD5, A.CM_COD_PROD6, "
    "A.CM_COD_EST, A.CM_QTD_DSP, A.CM_VAL_VRJ, A.CM_STA_TUS, A.CM_COD_FAB, A.CM_COD_GRP, A.CM_COD_SUB, A.CM_COD_LOC, "
    "A.CM_LOC_EST, A.CM_COD_AUT_LMP, A.CM_COD_FOR_LMP, A.CM_APL_PROD, A.CM_OBS";

// Tells where a product's location is kept: with "AT" it is the key CM_COD_LOC into
// TAB_LOCAL_PROD, otherwise the text in CM_LOC_EST. The settings are opened before the field is
// read.
bool automaticaRelatEst(TDMPrincipal& p)
{
    p.AbreCfgGer();
    return p.QryCfgGer.Texto(s("CM_TIP_LOCAL")).trimmed() == s("AT");
}

// Chooses the quantity that the status conditions, the counters and the stock value work on.
QString qtdEmUso(const TFiltro& f) { return f.bDisponivel ? s("A.CM_QTD_DSP") : s("A.CM_QTD_EST"); }

// The condition of the checked radio button; bContador: the counters' form (above the limit tests
// the quantity in use there, the stock in the list).
QString situacaoRelatEst(const TFiltro& f, bool bAutomatica, bool bContador, QVariantList& v)
{
    const QString q = qtdEmUso(f);
    // Adds the exclusion of inactive products unless they are wanted. The parentheses keep a
    // condition with an AND of its own together. The value is appended here because its ? stands
    // after those of the condition, so a case with values of its own, as SemLocal has, must add
    // them before the call.
    auto exclui = [&](const QString& c) {
        if (f.bInativos)
            return c;
        v << s(kInativo);
        return s("(") + c + s(") AND (A.CM_STA_TUS IS NULL OR A.CM_STA_TUS <> ?)");
    };
    switch (f.situacao) {
    case TSituacao::Todos:
        if (f.bInativos)
            return {};
        v << s(kInativo);
        return s("(A.CM_STA_TUS IS NULL OR A.CM_STA_TUS <> ?)");
    case TSituacao::Disponivel:
        return exclui(q + s(" > 0"));
    case TSituacao::Acabando:
        // With a minimum of 5, the quantities 3 and 5 meet this; 0 does not, as it falls under
        // Falta.
        return exclui(q + s(" <= A.CM_MIN_EST AND ") + q + s(" > 0"));
    case TSituacao::Falta:
        return exclui(q + s(" <= 0"));
    case TSituacao::Acima:
        return exclui((bContador ? q : s("A.CM_QTD_EST")) + s(" > A.CM_MAX_EST"));
    // Inactive products are the very ones asked for here, so bInativos plays no part.
    case TSituacao::Inativos:
        v << s(kInativo);
        return s("A.CM_STA_TUS = ?");
    case TSituacao::SemLocal:
        // A null key and a stored -1 both count as no location.
        if (bAutomatica)
            return exclui(s("COALESCE(A.CM_COD_LOC, -1) = -1"));
        // A stored "nulo" counts as missing too, an empty text does not.
        v << s("nulo") << s("nulo");
        return exclui(s("COALESCE(A.CM_LOC_EST, ?) = ?"));
    }
    return {};
}

QVariant chaveRelatEst(TDMPrincipal& p, const QString& sql, const QVariantList& v)
{
    const QVariant r = Sql::Primeiro(p.DBAUTO(), sql, v);
    // A null result becomes an invalid QVariant, so the callers need to test just isValid.
    return r.isNull() ? QVariant() : r;
}

// The shared filters after the status: minimum, text, maker, group and subgroup.
QStringList filtrosRelatEst(TDMPrincipal& p, TFiltro& f, bool bAutomatica, bool bLocal, QVariantList& v)
{
    QStringList c;
    if (f.bComEstoque)
        c << s("A.CM_QTD_EST > 0");
    if (f.bMinimo)
        c << s("A.CM_MIN_EST > 0");
    if (!f.sPesq.trimmed().isEmpty()) {
        // For the text VELA the pattern is %VELA% with bTem and VELA% without it. Blanks typed
        // around the text stay in the pattern; trimming just decides whether there is a search at
        // all.
        const QString padrao = f.bTem ? s("%") + f.sPesq + s("%") : f.sPesq + s("%");
        if (bLocal && f.bPorLocal) {
            c << (bAutomatica ? FiltroLike::Condicao(
                                    s("(SELECT FIRST 1 L.CM_DES_CRI FROM TAB_LOCAL_PROD L WHERE L.CM_COD_LOCAL = A.CM_COD_LOC)"), padrao, v)
                              : FiltroLike::Condicao(s("A.CM_LOC_EST"), padrao, v));
        } else {
            // The alternatives are joined inside parentheses, as otherwise the OR would break out
            // of the AND with the other filters. A product is found when one of the seven columns
            // matches.
            QStringList ou;
            for (const char* col : {"A.CM_DES_PROD", "A.CM_COD_ORG", "A.CM_COD_AUT", "A.CM_COD_FOR", "A.CM_COD_AUT_LMP",
                                    "A.CM_COD_FOR_LMP", "A.CM_COD_BAR"})
                ou << FiltroLike::Condicao(s(col), padrao, v);
            c << s("(") + ou.join(s(" OR ")) + s(")");
        }
    }
    if (f.sFabricante != kTodos && !f.sFabricante.isEmpty()) {
        // When several makers share a name the lowest code is taken, so each load chooses the same
        // one.
        const QVariant fab = chaveRelatEst(p, s("SELECT FIRST 1 CM_COD_FAB FROM TAB_CAD_FAB WHERE CM_DES_FAB = ? ORDER BY CM_COD_FAB"),
                                           {f.sFabricante});
        if (fab.isValid()) {
            c << s("A.CM_COD_FAB = ?");
            v << fab;
        } else {
            // This changes the caller's filter, which then tells that no maker limits the list.
            f.sFabricante = kTodos;
        }
    }
    if (f.sGrupo != kTodos && !f.sGrupo.isEmpty()) {
        const QVariant grp = chaveRelatEst(p, s("SELECT FIRST 1 CM_COD_GRP FROM TAB_GRP_PROD WHERE CM_DES_GRP = ? ORDER BY CM_COD_GRP"),
                                           {f.sGrupo});
        if (grp.isValid()) {
            c << s("A.CM_COD_GRP = ?");
            v << grp;
            // The subgroup is searched within the group just found, since the same name may stand
            // under several groups. Without a group it is not looked at.
            if (f.sSubGrupo != kTodos && !f.sSubGrupo.isEmpty()) {
                const QVariant sub = chaveRelatEst(
                    p, s("SELECT FIRST 1 CM_COD_SUB FROM TAB_SUB_GRP WHERE CM_DES_SUB = ? AND CM_COD_GRP = ? ORDER BY CM_COD_SUB"),
                    {f.sSubGrupo, grp});
                if (sub.isValid()) {
                    c << s("A.CM_COD_SUB = ?");
                    v << sub;
                }
            }
        }
    }
    return c;
}

// The exits of the last N days up to the server's date, 0 without any.
QString vendidoRelatEst(QVariantList& v, const QDate& hoje, int iDias)
{
    // BETWEEN includes both ends: with 30 days on 31/03 the sum runs from 01/03 to 31/03. Each
    // call appends two values, so it must be called once for each place where the text is used.
    v << hoje.addDays(-iDias) << hoje;
    return s("COALESCE((SELECT SUM(H.QTD) FROM HIST_SAI_TOT H WHERE H.CODEST = A.CM_COD_EST AND H.DATA BETWEEN ? AND ?), 0)");
}

QString ordemRelatEst(int i)
{
    static const char* const ordens[] = {"A.CM_DES_PROD", "A.CM_QTD_EST", "A.CM_QTD_DSP", "A.CM_ENT_EST",
                                         "A.CM_SAI_EST",  "A.CM_VAL_CMP", "A.CM_VAL_VND", "A.CM_COD_AUT",
                                         "A.CM_COD_FOR",  "A.CM_VAL_CUST", "LOCAL"};
    // The index picks a fixed text, and one outside 0 to 10 sorts by description. LOCAL is an
    // alias of the select list, and the product key at the end settles ties.
    return s(i >= 0 && i <= 10 ? ordens[i] : ordens[0]) + s(", A.CM_COD_EST");
}

} // namespace

TConsulta Consulta(TDMPrincipal& p, TFiltro& f)
{
    const bool bAutomatica = automaticaRelatEst(p);
    TConsulta c;
    QVariantList& v = c.valores;
    // The select list's parameters come first, in their order.
    QString extra = s("CAST(A.CM_ENT_EST AS NUMERIC(18,2))");
    // The condition on the quantity sold stands last in the WHERE, so its values wait in a list of
    // their own until the other filters have added theirs.
    QString condExtra;
    QVariantList vCondExtra;
    // The server is asked for its date just when the extra column counts back from it.
    const QDate hoje = f.extra == TExtra::VendidoDias || f.extra == TExtra::VendidoDiasMaiorZero ? p.DataServidor() : QDate();
    switch (f.extra) {
    // EXTRA is selected even in this case, with the entries as its value, so the columns after it
    // keep their positions.
    case TExtra::Nenhuma:
        break;
    case TExtra::EstoqueEm:
        extra = s("CAST((SELECT QTDE FROM POSICAOESTOQUE(A.CM_COD_EST, ?)) AS NUMERIC(18,2))");
        v << f.dExtra1;
        break;
    case TExtra::EstoquePeriodo:
        extra = s("CAST((SELECT QTDE FROM ESTOQUENOPERIODO(A.CM_COD_EST, ?, ?)) AS NUMERIC(18,2))");
        v << f.dExtra1 << f.dExtra2;
        break;
    case TExtra::VendidoDias:
    case TExtra::VendidoDiasMaiorZero:
        extra = s("CAST(") + vendidoRelatEst(v, hoje, f.iDias) + s(" AS NUMERIC(18,2))");
        // The WHERE cannot use the alias EXTRA, so the sum is written a second time as a
        // condition, with its own pair of dates.
        if (f.extra == TExtra::VendidoDiasMaiorZero)
            condExtra = vendidoRelatEst(vCondExtra, hoje, f.iDias) + s(" > 0");
        break;
    }
    const QString local = bAutomatica
                              ? s("(SELECT FIRST 1 L.CM_DES_CRI FROM TAB_LOCAL_PROD L WHERE L.CM_COD_LOCAL = A.CM_COD_LOC)")
                              : s("CAST(A.CM_LOC_EST AS VARCHAR(300))");
    c.sql = s("SELECT ") + s(kGradeAntesRelatEst) + extra + s(" AS EXTRA") + s(kGradeDepoisRelatEst).arg(local)
            + s(" FROM TAB_CAD_PROD A");
    QStringList conds;
    // From here the values follow the WHERE: the status, the shared filters, then the quantity
    // sold. Moving one of these calls without its text would bind values to the wrong marks.
    const QString sit = situacaoRelatEst(f, bAutomatica, false, v);
    if (!sit.isEmpty())
        conds << sit;
    conds << filtrosRelatEst(p, f, bAutomatica, true, v);
    if (!condExtra.isEmpty()) {
        conds << condExtra;
        v << vCondExtra;
    }
    if (!conds.isEmpty())
        c.sql += s(" WHERE ") + conds.join(s(" AND "));
    c.sql += s(" ORDER BY ") + ordemRelatEst(f.iOrdem);
    return c;
}

TContadores Contadores(TDMPrincipal& p, TFiltro& f)
{
    const bool bAutomatica = automaticaRelatEst(p);
    const QString q = qtdEmUso(f);
    // One pass over the catalogue under the shared filters: each counter sums the rows that meet
    // its own condition and the checked status (the counters' form for "Selecionados" and the
    // value), so a catalogue of 200,000 products is read once instead of six times. When both
    // forms of the status are one condition (all but "Acima do limite" over the available
    // quantity), it filters the pass itself and each row is tested once.
    QVariantList vLista, vContador;
    const QString sitLista = situacaoRelatEst(f, bAutomatica, false, vLista);
    const QString sitContador = situacaoRelatEst(f, bAutomatica, true, vContador);
    // Under Acima with bDisponivel the list tests CM_QTD_EST and the counters CM_QTD_DSP, so this
    // is false and the status goes into each CASE. Where it is true, the status is written once,
    // in the WHERE.
    const bool bComum = sitLista == sitContador && vLista == vContador;
    QVariantList v;
    // Appends the counter's own values ahead of those of the status, as they stand in the text.
    // The calls must run in the order of the select list; the braced list of campos ensures this,
    // as C++ evaluates it from left to right.
    const auto condicao = [&](const QString& propria, const QVariantList& vPropria, bool bContador) {
        v << vPropria;
        const QString& sit = bContador ? sitContador : sitLista;
        if (bComum || sit.isEmpty())
            return s("(") + propria + s(")");
        v << (bContador ? vContador : vLista);
        return s("(") + propria + s(") AND (") + sit + s(")");
    };
    const auto conta = [&](const QString& propria, const QVariantList& vPropria = {}, bool bContador = false) {
        // SUM over no rows is null, hence the COALESCE to 0.
        return s("COALESCE(SUM(CASE WHEN ") + condicao(propria, vPropria, bContador) + s(" THEN 1 ELSE 0 END), 0)");
    };
    // Unlike the status Acabando, this also asks for stock on hand: with a minimum of 5, a product
    // with 3 available and 4 in stock counts, and one with 3 available and 0 in stock does not.
    QString acab = q + s(" <= A.CM_MIN_EST AND ") + q + s(" > 0 AND A.CM_QTD_EST > 0");
    QVariantList vAcab;
    // The exclusion is written here too because the checked status may let inactive products
    // through, as Inativos does.
    if (!f.bInativos) {
        acab += s(" AND (A.CM_STA_TUS IS NULL OR A.CM_STA_TUS <> ?)");
        vAcab << s(kInativo);
    }
    // Indexed by f.base, so the order here must follow that of TBaseValor.
    static const char* const precos[] = {"A.CM_VAL_VND", "A.CM_VAL_VRJ", "A.CM_VAL_CMP", "A.CM_VAL_CUST"};
    // In the select list's order, its parameters ahead of the filters'.
    const QStringList campos{conta(q + s(" <= 0")),
                             conta(q + s(" > A.CM_MAX_EST")),
                             conta(s("1 = 1"), {}, true),
                             conta(acab, vAcab),
                             conta(s("A.CM_STA_TUS = ?"), {s(kInativo)}),
                             s("SUM(CASE WHEN ") + condicao(s("1 = 1"), {}, true) + s(" THEN ") + q + s(" * ")
                                 + s(precos[int(f.base)]) + s(" END)")};
    // The filters' values go in after those of the select list, and the common status comes last
    // in both the text and the values.
    QStringList conds = filtrosRelatEst(p, f, bAutomatica, false, v);
    if (bComum && !sitLista.isEmpty()) {
        conds << s("(") + sitLista + s(")");
        v << vLista;
    }
    QString sql = s("SELECT ") + campos.join(s(", ")) + s(" FROM TAB_CAD_PROD A");
    if (!conds.isEmpty())
        sql += s(" WHERE ") + conds.join(s(" AND "));
    QSqlQuery c = Sql::Consulta(p.DBAUTO(), sql, v);
    TContadores r;
    if (!c.next())
        return r;
    // Sums without a GROUP BY give one row even when no product matches. The columns are read by
    // position, so these lines must follow the order of campos.
    r.iFalta = c.value(0).toInt();
    r.iAcima = c.value(1).toInt();
    r.iQtd = c.value(2).toInt();
    r.iAcab = c.value(3).toInt();
    r.iInat = c.value(4).toInt();
    r.total = TCentavos::DeColuna(c.value(5));
    return r;
}

namespace {
TFiltro filtroInventario(const TFiltro& f)
{
    // Works on a copy, so the window's own choices stay. The inventory takes products in stock
    // whatever radio button, minimum or extra column is set, while the text, maker, group,
    // subgroup and bInativos still count.
    TFiltro r = f;
    r.situacao = TSituacao::Todos;
    r.bDisponivel = r.bMinimo = r.bPorLocal = false;
    r.extra = TExtra::Nenhuma;
    r.bComEstoque = true;
    // Orders 0 to 6 are kept; a higher or negative one goes back to the description.
    if (r.iOrdem < 0 || r.iOrdem > 6)
        r.iOrdem = 0;
    return r;
}
} // namespace

TConsulta ConsultaInventario(TDMPrincipal& p, TFiltro& f)
{
    TFiltro i = filtroInventario(f);
    TConsulta c = Consulta(p, i);
    // Consulta may have reset the maker on the copy, so the outcome is carried back to the
    // caller's filter.
    f.sFabricante = i.sFabricante;
    return c;
}

TCentavos TotalInventario(TDMPrincipal& p, TFiltro& f, TBaseValor base)
{
    TFiltro i = filtroInventario(f);
    i.base = base;
    // Runs all the counters and keeps just the value. With bDisponivel off this is CM_QTD_EST
    // times the price chosen by base: 10 pieces at 2,50 add 25,00.
    const TCentavos r = Contadores(p, i).total;
    f.sFabricante = i.sFabricante;
    return r;
}

QList<int> Chaves(TDMPrincipal& p, const TConsulta& c, const QString& sColuna)
{
    QList<int> r;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), c.sql, c.valores);
    // The position is looked up once, ahead of the loop; sColuna must be a column name of the
    // query's select list.
    const int iCol = q.record().indexOf(sColuna);
    while (q.next())
        r << q.value(iCol).toInt();
    return r;
}

void CarregaModelo(QSqlQueryModel& modelo, TDMPrincipal& p, const TConsulta& c)
{
    QSqlQuery q(p.DBAUTO());
    q.prepare(c.sql);
    for (const QVariant& v : c.valores)
        q.addBindValue(v);
    Executa(q);
    modelo.setQuery(std::move(q));
    // QSqlQueryModel may read a large result in batches. Fetching to the end makes its row count
    // that of the whole list.
    while (modelo.canFetchMore())
        modelo.fetchMore();
}

void AbreModelo(TModeloConsulta& modelo, TDMPrincipal& p, const TConsulta& c)
{
    QSqlQuery q(p.DBAUTO());
    q.setForwardOnly(true); // read once, forward: the driver keeps no second copy of the rows
    if (!q.prepare(c.sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& v : c.valores)
        q.addBindValue(v);
    Executa(q);
    modelo.setQuery(std::move(q));
    // A failure while the model takes the query is kept in its lastError, so it is raised here in
    // the same form as one from prepare.
    if (modelo.lastError().isValid())
        throw TErroBanco(modelo.lastError());
}

QString TituloExtra(const TFiltro& f)
{
    switch (f.extra) {
    case TExtra::Nenhuma:
        break;
    case TExtra::EstoqueEm:
        return s("Estoque em~ ") + f.dExtra1.toString(s("dd/MM/yyyy"));
    case TExtra::EstoquePeriodo:
        return s("Estoque no~período");
    case TExtra::VendidoDias:
    case TExtra::VendidoDiasMaiorZero:
        // With iDias 30 the title is "Saídas/Últimos~ 30 dias".
        return s("Saídas/Últimos~ ") + QString::number(f.iDias) + s(" dias");
    }
    return {};
}

QString LeData(const QString& sTexto, QDate& d)
{
    const QString t = sTexto.trimmed();
    // A text of just slashes and blanks, such as an empty date mask, counts as not given, and d is
    // left as it was.
    if (QString(t).remove(QLatin1Char('/')).trimmed().isEmpty())
        return s("A data não foi informada.");
    // d is written even when the text is no date: 31/02/2024 leaves it invalid and returns the
    // notice. Callers go by the returned text, where empty means success.
    d = QDate::fromString(sTexto.trimmed(), s("dd/MM/yyyy"));
    if (!d.isValid())
        return s("Data incorreta.");
    return {};
}

QString LeDias(const QString& sTexto, int& iDias)
{
    const QString t = sTexto.trimmed();
    if (t.isEmpty())
        return s("A quantidade de dias não informada.");
    bool ok = false;
    // toInt refuses letters, decimals such as 1,5 and numbers beyond the int range alike. iDias is
    // written just on success and keeps its former value on each refusal.
    const int n = t.toInt(&ok);
    if (!ok)
        return s("Informe apenas números.");
    if (n <= 0)
        return s("A quantidade de dias deve ser maior que zero.");
    iDias = n;
    return {};
}

QString ConferePeriodo(const QDate& inicio, const QDate& fim)
{
    // Equal dates pass, so a period of one day is accepted.
    if (inicio > fim)
        return s("A data inicial não pode ser maior que a data final.");
    return {};
}

namespace {
QStringList nomesRelatEst(TDMPrincipal& p, const QString& sql, const QVariantList& v = {})
{
    // The names are kept as stored, without trimming, because filtrosRelatEst looks them up again
    // by equality.
    QStringList r{kTodos};
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, v);
    while (q.next())
        r << q.value(0).toString();
    return r;
}
} // namespace

QStringList Fabricantes(TDMPrincipal& p)
{
    return nomesRelatEst(p, s("SELECT CM_DES_FAB FROM TAB_CAD_FAB ORDER BY CM_DES_FAB"));
}

QStringList Grupos(TDMPrincipal& p) { return nomesRelatEst(p, s("SELECT CM_DES_GRP FROM TAB_GRP_PROD ORDER BY CM_DES_GRP")); }

QStringList SubGrupos(TDMPrincipal& p, const QString& sGrupo)
{
    // The group is the one with the lowest code of that name, as in filtrosRelatEst, so the box
    // and the list mean the same group when two share a name. A name that matches no group leaves
    // just kTodos.
    return nomesRelatEst(p, s("SELECT S.CM_DES_SUB FROM TAB_SUB_GRP S WHERE S.CM_COD_GRP = (SELECT FIRST 1 G.CM_COD_GRP FROM "
                              "TAB_GRP_PROD G WHERE G.CM_DES_GRP = ? ORDER BY G.CM_COD_GRP) ORDER BY S.CM_COD_SUB"),
                         {sGrupo});
}

QString LinhaLog(const QString& sEvento, const QString& sUsuario, const QString& sEscopo, const QDateTime& agora)
{
    return Instalacao::LinhaLogTxt(sEvento, sUsuario, sEscopo, agora);
}

void GravaLog(TDMPrincipal& p, const QString& sEvento, const QString& sEscopo)
{
    // The time comes from the server, not from the local clock, so lines written on different
    // machines follow one clock.
    Instalacao::AcrescentaLogTxt(LinhaLog(sEvento, p.sLogado, sEscopo, p.DataHoraServidor()));
}

} // namespace RelatEst
