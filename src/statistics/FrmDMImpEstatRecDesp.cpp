/*
 * Prints a saved chart picture with a monthly table whose extent follows iComboMes. Layout() and
 * Textos() read the same value, so the layout and the set of texts must be changed together;
 * Relatorio() joins both.
 */
#include "statistics/FrmDMImpEstatRecDesp.h"

#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace {
// These abbreviations end the label names ("lblRJan"), and their positions match meses, where 0 is
// January.
const char* const kMesesRecDesp[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
}

TFrmDMImpEstatRecDesp::TFrmDMImpEstatRecDesp(TDMPrincipal& principal) : m_p(principal) {}

TFrmDMImpEstatRecDesp::~TFrmDMImpEstatRecDesp() = default;

QString TFrmDMImpEstatRecDesp::Layout() const
{
    if (iComboMes <= 0)
        return s("ImpEstatRecDesp");
    if (iComboMes == 1)
        return s("ImpEstatRecDesp1Sem");
    if (iComboMes == 2)
        return s("ImpEstatRecDesp2Sem");
    return s("ImpEstatRecDespMes");
}

QVariantMap TFrmDMImpEstatRecDesp::Textos() const
{
    QVariantMap r;
    // With iComboMes 2 only i = 6 to 11 pass, giving 18 texts from "lblRJul" to "lblSDez"; 0 or
    // less gives all 36, and 3 or more gives an empty map.
    const bool bPrimeiro = iComboMes <= 1, bSegundo = iComboMes <= 0 || iComboMes == 2;
    for (int i = 0; i < 12; ++i) {
        if ((i < 6 && !bPrimeiro) || (i >= 6 && !bSegundo))
            continue;
        const QString m = s(kMesesRecDesp[i]);
        const GrafFinanceiro::TMesTabela& t = meses[i];
        r.insert(s("lblR") + m, Texto::FormatFloat(s("#,##0.00"), t.receitas.Reais()));
        r.insert(s("lblD") + m, Texto::FormatFloat(s("#,##0.00"), t.despesas.Reais()));
        // The balance goes negative when expenses are larger: 1500.00 less 1720.50 is -220.50.
        r.insert(s("lblS") + m, Texto::FormatFloat(s("#,##0.00"), (t.receitas - t.despesas).Reais()));
    }
    return r;
}

std::unique_ptr<TRelatorio> TFrmDMImpEstatRecDesp::Relatorio()
{
    m_erro.clear();
    auto r = TRelatorio::Carrega(
        m_p, Layout(),
        [this] {
            // At most one row is read, as the figures come from parameters and not from the data.
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT FIRST 1 CM_FAN_TAS FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
            return TDadosRelatorio::DasLinhas(TDadosRelatorio::MapasDaConsulta(q, true));
        },
        m_erro);
    if (!r)
        return r;
    r->DefineParametro(s("imgEstat"), sCaminhoImagem);
    r->DefineParametro(s("lblAno"), iComboMes > 2 ? sMes + s("/") + sAno : sAno);
    const QVariantMap textos = Textos();
    for (auto it = textos.cbegin(); it != textos.cend(); ++it)
        r->DefineParametro(it.key(), it.value());
    return r;
}

bool TFrmDMImpEstatRecDesp::Imprimir(QWidget* pai)
{
    // A copy count of zero or less prints one copy.
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai, iQtdCop <= 0 ? 1 : iQtdCop);
}

bool TFrmDMImpEstatRecDesp::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
