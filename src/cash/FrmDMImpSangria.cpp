/*
 * Fills the ImpSangria layout for the company with the caller's texts and hands it to the print
 * preview; QryAut, Relatorio and Imprimir share m_erro for the reason of a failure.
 */
#include "cash/FrmDMImpSangria.h"

#include "devices/ImpressaoCaixa.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QDateTime>

TFrmDMImpSangria::TFrmDMImpSangria(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpSangria::~TFrmDMImpSangria() = default;

TDadosRelatorio TFrmDMImpSangria::QryAut()
{
    return ImpressaoCaixa::DadosDaEmpresa(m_principal, m_erro);
}

std::unique_ptr<TRelatorio> TFrmDMImpSangria::Relatorio()
{
    std::unique_ptr<TRelatorio> relatorio = ImpressaoCaixa::RelatorioDaEmpresa(m_principal, QStringLiteral("ImpSangria"), m_erro);
    if (!relatorio)
        return nullptr;
    // Both parts show the same texts.
    for (const char* sufixo : {"", "2"}) {
        // The second pass of the loop reaches the parameters of the register's copy: lblCaixa
        // takes sCaixa first, then lblCaixa2 takes the same text.
        const QString n = QString::fromLatin1(sufixo);
        relatorio->DefineParametro(QStringLiteral("lblCaixa") + n, sCaixa);
        relatorio->DefineParametro(QStringLiteral("lblTotDin") + n, sTotDin);
        relatorio->DefineParametro(QStringLiteral("lblTotCart") + n, sTotCart);
        relatorio->DefineParametro(QStringLiteral("lblTotChq") + n, sTotChq);
        relatorio->DefineParametro(QStringLiteral("lblObs") + n, sObs);
    }
    // The clock is read once so that both issue texts come from the same moment, even around
    // midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    relatorio->DefineParametro(QStringLiteral("emissao"), agora.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    relatorio->DefineParametro(QStringLiteral("emissaoData"), agora.toString(QStringLiteral("dd/MM/yyyy")));
    return relatorio;
}

void TFrmDMImpSangria::Imprimir()
{
    ImpressaoCaixa::VisualizaRelatorio(Relatorio(), s("a SANGRIA DE CAIXA"), m_erro);
}
