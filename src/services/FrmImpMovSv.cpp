#include "services/FrmImpMovSv.h"

#include "database/SqlLinhas.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

void TFrmImpMovSv::Abre(const TMovSv::TConsulta& consulta)
{
    m_linhas = Sql::Linhas(m_p.DBAUTO(), consulta.sql, consulta.valores);
}

bool TFrmImpMovSv::emite(const std::function<bool(TRelatorio&)>& saida)
{
    const auto prepara = [this](TRelatorio& r) {
        const QVariantMap empresa = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 CM_FAN_TAS FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
        r.DefineDados(TDadosRelatorio::DasLinhas(m_linhas));
        r.DefineParametro(s("fantasia"), empresa.value(s("CM_FAN_TAS")).toString().trimmed());
        r.DefineParametro(s("dataIni"), dataIni);
        r.DefineParametro(s("dataFim"), dataFim);
        r.DefineParametro(s("total"), total.Reais());
        r.DefineParametro(s("tipo"), sTipo);
        r.DefineParametro(s("classe"), sClasse);
        return true;
    };
    return TRelatorio::Emite(m_p, s("ImpMovSv"), prepara, saida, m_erro);
}

bool TFrmImpMovSv::Visualiza(QWidget* pai)
{
    return emite([pai](TRelatorio& r) { return r.Visualiza(pai); });
}

bool TFrmImpMovSv::SalvarPDF(const QString& sCaminho)
{
    return emite([&sCaminho](TRelatorio& r) { return r.GeraPDF(sCaminho); });
}
