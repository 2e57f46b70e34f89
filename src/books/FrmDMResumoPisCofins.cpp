/*
 * Builds the PIS/COFINS summary report for a period and hands it to the viewer or the PDF writer.
 * The caller sets dDataIni and dDataFim first; Relatorio() then loads the layout, its lines and
 * its parameters, and both outputs start from a freshly built report. Erro() tells what went wrong
 * in the last run.
 */
#include "books/FrmDMResumoPisCofins.h"

#include "books/ResumoPisCofins.h"
#include "context/DMPrincipal.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

TFrmDMResumoPisCofins::TFrmDMResumoPisCofins(TDMPrincipal& principal) : m_p(principal) {}

TFrmDMResumoPisCofins::~TFrmDMResumoPisCofins() = default;

std::unique_ptr<TRelatorio> TFrmDMResumoPisCofins::Relatorio()
{
    m_erro.clear();
    // The lambda captures this and reads the dates when it runs, so they must be set before this
    // call.
    auto r = TRelatorio::Carrega(
        m_p, QStringLiteral("ResumoPisCofins"),
        [this] { return TDadosRelatorio::DasLinhas(ResumoPisCofins::Linhas(m_p.DBAUTO(), dDataIni, dDataFim)); }, m_erro);
    // A layout that didn't load is passed on as null, so neither output sets parameters on it.
    if (!r)
        return r;
    r->DefineEmpresa();
    r->DefineParametro(QStringLiteral("gerado"), m_p.DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    r->DefineParametro(QStringLiteral("lblperiodo"), QStringLiteral("Período: %1 até %2")
                                                          .arg(dDataIni.toString(QStringLiteral("dd/MM/yyyy")),
                                                               dDataFim.toString(QStringLiteral("dd/MM/yyyy"))));
    return r;
}

bool TFrmDMResumoPisCofins::Imprimir(QWidget* pai)
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro, pai);
}

bool TFrmDMResumoPisCofins::GerarPDF(const QString& sCaminho)
{
    // The path as typed (Linux tells cases apart); the report adds ".PDF" when it has no ".pdf".
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
