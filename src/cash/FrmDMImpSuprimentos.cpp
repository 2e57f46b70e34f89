/*
 * Fills the ImpSuprimento layout for the company with the register, the amount and the
 * observation, and opens it in the print preview; Imprimir builds the report anew at each call
 * through Relatorio.
 */
#include "cash/FrmDMImpSuprimentos.h"

#include "devices/ImpressaoCaixa.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QDateTime>

TFrmDMImpSuprimentos::TFrmDMImpSuprimentos(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpSuprimentos::~TFrmDMImpSuprimentos() = default;

TDadosRelatorio TFrmDMImpSuprimentos::QryAut()
{
    return ImpressaoCaixa::DadosDaEmpresa(m_principal, m_erro);
}

std::unique_ptr<TRelatorio> TFrmDMImpSuprimentos::Relatorio()
{
    std::unique_ptr<TRelatorio> relatorio = ImpressaoCaixa::RelatorioDaEmpresa(m_principal, QStringLiteral("ImpSuprimento"), m_erro);
    // Without a layout there is nothing to fill, so the caller gets null and finds the reason
    // through Erro(), which returns m_erro.
    if (!relatorio)
        return nullptr;
    relatorio->DefineParametro(QStringLiteral("lblCaixa"), sCaixa);
    relatorio->DefineParametro(QStringLiteral("lblTotDin"), sTotDin);
    relatorio->DefineParametro(QStringLiteral("lblObs"), sObs);
    relatorio->DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    return relatorio;
}

void TFrmDMImpSuprimentos::Imprimir()
{
    ImpressaoCaixa::VisualizaRelatorio(Relatorio(), s("o SUPRIMENTO DE CAIXA"), m_erro);
}
