/*
 * Fills the report ImpCtrOS from a statement and texts that the caller has already set, then hands
 * it to a preview or a PDF writer. Relatorio() gives the loader a callback that runs QryOs(), and
 * sets the parameters once the report has come back. Imprimir() and GerarPDF() each build a new
 * report through it and pass m_erro along for the failure text.
 */
#include "receivables/FrmDMImpCtrOS.h"

#include "core/Dinheiro.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QDateTime>

TFrmDMImpCtrOS::TFrmDMImpCtrOS(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpCtrOS::~TFrmDMImpCtrOS() = default;

TDadosRelatorio TFrmDMImpCtrOS::QryOs()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sSqlLista, valoresLista);
    // QVariantMap keys are case-sensitive, so the formatted text is added as "Descontos" and the
    // raw column "DESCONTOS" stays in the row beside it.
    QList<QVariantMap> linhas = TDadosRelatorio::MapasDaConsulta(q);
    // The list's own sum of the general, products' and services' discounts.
    for (QVariantMap& linha : linhas)
        linha.insert(QStringLiteral("Descontos"), TCentavos::DeColuna(linha.value(QStringLiteral("DESCONTOS"))).Texto());
    return TDadosRelatorio::DasLinhas(linhas);
}

std::unique_ptr<TRelatorio> TFrmDMImpCtrOS::Relatorio()
{
    auto r = TRelatorio::Carrega(m_p, QStringLiteral("ImpCtrOS"), [this] { return QryOs(); }, m_erro);
    if (!r)
        return nullptr;
    // These texts go to the layout as the caller set them. Nothing is added up from the rows, so
    // the totals agree with the list only if they were taken from the same filter.
    const QList<QPair<const char*, QString>> textos{{"lblIni", sIni},           {"lblFim", sFim},       {"lblQtd", sQtd},
                                                    {"lblPecas", sPecas},       {"lblSv", sSv},         {"lblPecasDes", sPecasDes},
                                                    {"lblSvDes", sSvDes},       {"lblSubtotal", sSubtotal}, {"lblDesc", sDesc},
                                                    {"lblGeral", sGeral}};
    for (const auto& [nome, texto] : textos)
        r->DefineParametro(QString::fromLatin1(nome), texto);
    // The layout's own "TODOS" stays for every customer and every vehicle.
    r->DefineParametro(QStringLiteral("lblCliente"), sCliente.trimmed() == QLatin1String("TODOS") ? QStringLiteral("TODOS") : sCliente);
    r->DefineParametro(QStringLiteral("lblVeiculo"), sVeiculoPlaca.trimmed().isEmpty() ? QStringLiteral("TODOS") : sVeiculoPlaca);
    // A status that is off sends an empty string instead of skipping the parameter, so each box
    // gets a defined value.
    const auto marca = [](bool b) { return b ? QStringLiteral("X") : QString(); };
    r->DefineParametro(QStringLiteral("lblEmAberto"), marca(bEmAberto));
    r->DefineParametro(QStringLiteral("lblEmCarteira"), marca(bEmCarteira));
    r->DefineParametro(QStringLiteral("lblFaturadas"), marca(bFaturadas));
    r->DefineParametro(QStringLiteral("lblCanceladas"), marca(bCanceladas));
    r->DefineParametro(QStringLiteral("lblQuitada"), marca(bQuitada));
    r->DefineParametro(QStringLiteral("lblCaixa"), marca(bNoCaixa));
    r->DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return r;
}

bool TFrmDMImpCtrOS::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai);
}

bool TFrmDMImpCtrOS::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
