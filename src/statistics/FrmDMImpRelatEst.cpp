/*
 * Prepares the product list for printing in two steps. AbreProdutos runs the caller's query and
 * keeps the rows in m_linhas with names, location and shortage worked out; Relatorio() then
 * adjusts the layout to sTipoImp and adds the columns that depend on the options. AbreProdutos
 * therefore comes first, but the options may change between prints without running the product
 * query again.
 */
#include "statistics/FrmDMImpRelatEst.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {

// Maps the first column to the second, both as text; when a key repeats, the last row read wins.
QHash<QString, QString> mapaImpRelatEst(TDMPrincipal& p, const QString& sql)
{
    QHash<QString, QString> r;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql);
    while (q.next())
        r.insert(q.value(0).toString(), q.value(1).toString());
    return r;
}

bool ehInventarioImpRelatEst(const QString& t) { return t.startsWith(s("Inventario")); }

QString valorInventarioImpRelatEst(const QString& t)
{
    // "Inventario1" has no test of its own and takes the purchase value through the final branch.
    return t == s("Inventario2") ? s("CM_VAL_VND") : t == s("Inventario3") ? s("CM_VAL_CUST") : s("CM_VAL_CMP");
}

} // namespace

TFrmDMImpRelatEst::TFrmDMImpRelatEst(TDMPrincipal& principal) : m_p(principal) {}

TFrmDMImpRelatEst::~TFrmDMImpRelatEst() = default;

QString TFrmDMImpRelatEst::ColunaCodigo(int i)
{
    // Must stay parallel to TituloCodigo, or a column would print under another code's caption;
    // other values fall back to the maker's code in both.
    switch (i) {
    case 1:
        return s("CM_COD_AUT");
    case 2:
        return s("CM_COD_ORG");
    case 3:
        return s("CM_COD_EST");
    default:
        return s("CM_COD_FOR");
    }
}

QString TFrmDMImpRelatEst::TituloCodigo(int i)
{
    switch (i) {
    case 1:
        return s("Cód. Loja");
    case 2:
        return s("Cód. Montadora");
    case 3:
        return s("Cód. Sistema");
    default:
        return s("Cód. Fabricante");
    }
}

void TFrmDMImpRelatEst::AbreProdutos(const RelatEst::TConsulta& c)
{
    // The names are read once per print; a row keeps its codes whatever the lookups find.
    const auto fabs = mapaImpRelatEst(m_p, s("SELECT CM_COD_FAB, CM_DES_FAB FROM TAB_CAD_FAB"));
    const auto grps = mapaImpRelatEst(m_p, s("SELECT CM_COD_GRP, CM_DES_GRP FROM TAB_GRP_PROD"));
    // A subgroup is looked up within its group, so the key joins both codes: group 3, subgroup 2
    // is "3/2". The lookup below builds the same text.
    const auto subs = mapaImpRelatEst(m_p, s("SELECT CM_COD_GRP || '/' || CM_COD_SUB, CM_DES_SUB FROM TAB_SUB_GRP"));
    const auto locs = mapaImpRelatEst(m_p, s("SELECT CM_COD_LOCAL, CM_DES_CRI FROM TAB_LOCAL_PROD"));
    m_p.AbreCfgGer();
    const bool bAutomatica = m_p.QryCfgGer.Texto(s("CM_TIP_LOCAL")).trimmed() == s("AT");
    m_linhas.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), c.sql, c.valores);
    for (QVariantMap& m : TDadosRelatorio::MapasDaConsulta(q, true)) {
        const QVariant max = m.value(s("CM_MAX_EST")), qtd = m.value(s("CM_QTD_EST"));
        // A maximum of 10 with 4 in stock gives 6; with 10 or more in stock, or no maximum, FALTA
        // is null and not 0. A null quantity counts as 0, so the whole maximum is missing.
        if (!max.isNull() && max.toDouble() > 0 && max.toDouble() > qtd.toDouble())
            m.insert(s("FALTA"), max.toDouble() - qtd.toDouble());
        else
            m.insert(s("FALTA"), QVariant());
        const QVariant fab = m.value(s("CM_COD_FAB")), grp = m.value(s("CM_COD_GRP")), sub = m.value(s("CM_COD_SUB"));
        m.insert(s("FABRICANTE"), fab.isNull() ? QString() : fabs.value(fab.toString()));
        QString grupo, sSub;
        // A group code that is not in the table leaves both names empty, even when the row has a
        // subgroup.
        if (!grp.isNull() && grps.contains(grp.toString())) {
            grupo = grps.value(grp.toString());
            if (!sub.isNull())
                sSub = subs.value(grp.toString() + s("/") + sub.toString());
        }
        m.insert(s("GRUPO"), grupo);
        m.insert(s("SUBGRUPO"), sSub);
        // With "AT" the text comes from the location table by code, and a null code or one below 1
        // gives none. Otherwise the row's own text is used untrimmed, unless it is only blanks.
        QString local;
        if (!bAutomatica)
            local = m.value(s("CM_LOC_EST")).toString().trimmed().isEmpty() ? QString() : m.value(s("CM_LOC_EST")).toString();
        else if (m.value(s("CM_COD_LOC")).toInt() >= 1)
            local = locs.value(m.value(s("CM_COD_LOC")).toString());
        m.insert(s("LOCAL"), local);
        m_linhas << m;
    }
}

QString TFrmDMImpRelatEst::Layout() const
{
    if (sTipoImp == s("ListaPreco"))
        return s("ImpRelatEstListaPreco");
    if (sTipoImp == s("ListaPreco2"))
        return s("ImpRelatEstListaPreco2");
    if (ehInventarioImpRelatEst(sTipoImp))
        return s("ImpRelatInventario");
    return s("ImpRelatEstNormal");
}

std::unique_ptr<TRelatorio> TFrmDMImpRelatEst::Relatorio()
{
    const QString layout = Layout();
    // The layout is read here as JSON because the band height has to change before the report is
    // built from it.
    QFile arq(s(":/layouts/") + layout + s(".json"));
    if (!arq.open(QIODevice::ReadOnly)) {
        m_erro = s("Layout não encontrado: ") + layout;
        return {};
    }
    QJsonObject json = QJsonDocument::fromJson(arq.readAll()).object();
    // The application line under each product takes a taller detail band, as the kind says.
    const bool bLista2 = sTipoImp == s("ListaPreco2");
    // "ListaPreco2" puts three products on a line, which leaves no place for an application line
    // under each.
    const bool bComAplicacao = bAplicacao && !bLista2;
    if (bComAplicacao) {
        // toObject() returns a copy, so the changed band must be put back into json to take
        // effect.
        QJsonObject det = json.value(s("detalhe")).toObject();
        det.insert(s("altura"), layout == s("ImpRelatEstNormal") ? 16.5 : 11.4);
        json.insert(s("detalhe"), det);
    }
    auto r = std::make_unique<TRelatorio>(m_p, QJsonDocument(json).toJson(QJsonDocument::Compact));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return {};
    }
    const bool bInventario = ehInventarioImpRelatEst(sTipoImp);
    const QString colCodigo = ColunaCodigo(iMostrarCod);
    QList<QVariantMap> linhas;
    if (bLista2) {
        // Three products a line, in the list's order.
        for (qsizetype i = 0; i < m_linhas.size(); i += 3) {
            QVariantMap l;
            // Seven products make lines of 3, 3 and 1; the last line holds only CODIGO1 and
            // VALOR1.
            for (int k = 0; k < 3 && i + k < m_linhas.size(); ++k) {
                l.insert(s("CODIGO%1").arg(k + 1), m_linhas.at(i + k).value(colCodigo));
                l.insert(s("VALOR%1").arg(k + 1), m_linhas.at(i + k).value(s("CM_VAL_VND")));
            }
            linhas << l;
        }
    } else {
        // Each row is copied, so m_linhas keeps its location and application texts for a later
        // print with other options.
        for (QVariantMap l : m_linhas) {
            l.insert(s("CODIGO"), l.value(colCodigo));
            // ULTIMA serves two meanings, and the "ultima" caption below is chosen by the same
            // test.
            if (sTipoImp == s("ListaCompra"))
                l.insert(s("ULTIMA"), l.value(s("FALTA")));
            else
                l.insert(s("ULTIMA"), l.value(s("CM_VAL_VND")));
            if (bInventario) {
                const QString col = valorInventarioImpRelatEst(sTipoImp);
                l.insert(s("VALOR"), l.value(col));
                // Stock value is the chosen unit value times the quantity: 12.50 by 3 gives 37.50.
                l.insert(s("VALTOTAL"), TCentavos::DeColuna(l.value(col)).Vezes(l.value(s("CM_QTD_EST")).toDouble()).Reais());
            }
            if (bLocaliza)
                l.insert(s("LOCAL"), QString());
            if (!bComAplicacao)
                l.insert(s("CM_APL_ICA"), QString());
            linhas << l;
        }
    }
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    r->DefineParametro(s("titulo"), sTitulo);
    r->DefineParametro(s("rodape"), sRodape);
    r->DefineEmpresa();
    r->DefineParametro(s("valorEst"), sValorEst);
    r->DefineParametro(s("valTot"), sValTot);
    r->DefineParametro(s("grupo"), sGrupo);
    r->DefineParametro(s("subgrupo"), sSubGrupo);
    r->DefineParametro(s("codigo"), TituloCodigo(iMostrarCod));
    r->DefineParametro(s("ultima"), sTipoImp == s("ListaCompra") ? s("Falta") : s("Venda R$"));
    r->DefineParametro(s("local"), bLocaliza ? QString() : s("Localização"));
    r->DefineParametro(s("aplicacao"), bComAplicacao);
    r->DefineParametro(s("emissao"), QDateTime::currentDateTime().toString(s("dd/MM/yyyy HH:mm")));
    return r;
}

bool TFrmDMImpRelatEst::Imprimir(QWidget* pai)
{
    // Relatorio() sets m_erro only on failure and does not clear it, so an earlier message is
    // dropped here.
    m_erro.clear();
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai);
}

bool TFrmDMImpRelatEst::GerarPDF(const QString& sCaminho)
{
    m_erro.clear();
    auto r = Relatorio();
    // Leaves before the PDF call, so the message set by Relatorio() is kept.
    if (!r)
        return false;
    return TRelatorio::GeraPDFCarregado(std::move(r), sCaminho, m_erro);
}
