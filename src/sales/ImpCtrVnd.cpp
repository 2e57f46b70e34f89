#include "sales/ImpCtrVnd.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "sales/FrmNovoCtrVendaRegras.h"
#include "context/DMPrincipal.h"

#include <QDateTime>

namespace {

QString emissaoImpCtrVnd()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// The rows of a list statement, every field by its name, plus what `extra` adds to each.
template <class F>
TDadosRelatorio linhasImpCtrVnd(TDMPrincipal& p, const QString& sql, const QVariantList& valores, F extra)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, valores);
    QList<QVariantMap> linhas = TDadosRelatorio::MapasDaConsulta(q);
    for (QVariantMap& linha : linhas)
        extra(linha);
    return TDadosRelatorio::DasLinhas(linhas);
}

} // namespace

TFrmDMImpCtrVnd::TFrmDMImpCtrVnd(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpCtrVnd::~TFrmDMImpCtrVnd() = default;

std::unique_ptr<TRelatorio> TFrmDMImpCtrVnd::Relatorio()
{
    auto r = TRelatorio::Carrega(m_p, bOrcamento ? QStringLiteral("ImpCtrOrcVnd") : QStringLiteral("ImpCtrVnd"), [this] { return linhasImpCtrVnd(m_p, sSqlLista, valoresLista, [](QVariantMap&) {}); }, m_erro);
    if (!r)
        return nullptr;
    const QList<QPair<const char*, QString>> textos{{"lblIni", sIni},           {"lblFim", sFim},     {"lblQtd", sQtd},
                                                    {"lblEntregas", sEntregas}, {"lblPecas", sPecas}, {"lblSubtotal", sSubtotal},
                                                    {"lblDesc", sDesc},         {"lblGeral", sGeral}, {"lblSituacao", sSituacao}};
    for (const auto& [nome, texto] : textos)
        r->DefineParametro(QString::fromLatin1(nome), texto);
    // The layout's own "TODOS" stays for every customer.
    r->DefineParametro(QStringLiteral("lblCliente"), sCliente.trimmed() == QLatin1String("TODOS") ? QStringLiteral("TODOS") : sCliente);
    const auto marca = [](bool b) { return b ? QStringLiteral("X") : QString(); };
    if (bOrcamento) {
        r->DefineParametro(QStringLiteral("lblEmAberto"), marca(bTodas || bEmAberto));
        r->DefineParametro(QStringLiteral("lblCancelados"), marca(bTodas || bCanceladas));
    } else {
        r->DefineParametro(QStringLiteral("lblEmAberto"), marca(bEmAberto));
        r->DefineParametro(QStringLiteral("lblEmCarteira"), marca(bEmCarteira));
        r->DefineParametro(QStringLiteral("lblFaturadas"), marca(bFaturadas));
        r->DefineParametro(QStringLiteral("lblCanceladas"), marca(bCanceladas));
        r->DefineParametro(QStringLiteral("lblQuitada"), marca(bQuitada));
        r->DefineParametro(QStringLiteral("lblCaixa"), marca(bNoCaixa));
    }
    r->DefineParametro(QStringLiteral("emissao"), emissaoImpCtrVnd());
    return r;
}

bool TFrmDMImpCtrVnd::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai);
}

bool TFrmDMImpCtrVnd::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}

TFrmDMImpCtrEntregadores::TFrmDMImpCtrEntregadores(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpCtrEntregadores::~TFrmDMImpCtrEntregadores() = default;

TDadosRelatorio TFrmDMImpCtrEntregadores::QryVnd()
{
    return linhasImpCtrVnd(m_p, sSqlLista, valoresLista, [](QVariantMap& l) {
        const TCentavos c = TCtrVenda::ComissaoVenda(TCentavos::DeColuna(l.value(QStringLiteral("PORENTREGA"))),
                                                     l.value(QStringLiteral("PORCENTAGEM")).toDouble(),
                                                     TCentavos::DeColuna(l.value(QStringLiteral("CM_VAL_ENTREGA"))));
        l.insert(QStringLiteral("comissao"), c.Reais());
    });
}

std::unique_ptr<TRelatorio> TFrmDMImpCtrEntregadores::Relatorio()
{
    auto r = TRelatorio::Carrega(m_p, QStringLiteral("ImpCtrEntregador"), [this] { return QryVnd(); }, m_erro);
    if (!r)
        return nullptr;
    r->DefineParametro(QStringLiteral("lblPeriodo"), sIni + s(" á ") + sFim);
    r->DefineParametro(QStringLiteral("lblNomeEntregador"), sNomeEntregador);
    r->DefineParametro(QStringLiteral("lblNomeCliente"), sNomeCli);
    r->DefineParametro(QStringLiteral("lblQtdEntregas"), sQtdEntregas);
    r->DefineParametro(QStringLiteral("lblValorEntregas"), sValorEntregas);
    r->DefineParametro(QStringLiteral("lblComessaoEntregas"), sComissaoEntregas);
    r->DefineParametro(QStringLiteral("lblPorcentEntregas"), sPorcentEntregas);
    r->DefineParametro(QStringLiteral("lblTotalComissao"), sTotalComissao);
    // The commission box shows only for one deliverer.
    r->DefineParametro(QStringLiteral("MostraComissao"), sNomeEntregador.trimmed() != QLatin1String("TODOS"));
    r->DefineParametro(QStringLiteral("emissao"), emissaoImpCtrVnd());
    return r;
}

bool TFrmDMImpCtrEntregadores::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai, iQtdCop);
}

bool TFrmDMImpCtrEntregadores::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
