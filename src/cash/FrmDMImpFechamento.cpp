#include "cash/FrmDMImpFechamento.h"

#include "devices/ImpressaoCaixa.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"

TFrmDMImpFechamento::TFrmDMImpFechamento(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpFechamento::~TFrmDMImpFechamento() = default;

std::unique_ptr<TRelatorio> TFrmDMImpFechamento::Relatorio()
{
    std::unique_ptr<TRelatorio> relatorio = ImpressaoCaixa::RelatorioDaEmpresa(m_principal, QStringLiteral("ImpFechamento"), m_erro);
    if (!relatorio)
        return nullptr;
    // The page holds the closing twice: the second copy's components end in "2".
    for (const char* sufixo : {"", "2"}) {
        const QString n = QString::fromLatin1(sufixo);
        relatorio->DefineParametro(QStringLiteral("lblCaixa") + n, sCaixa);
        relatorio->DefineParametro(QStringLiteral("lblDataAbertura") + n, sDataAbre);
        relatorio->DefineParametro(QStringLiteral("lblDataFechamento") + n, sDataFecha);
        relatorio->DefineParametro(QStringLiteral("lblTotDin") + n, sTotDin);
        relatorio->DefineParametro(QStringLiteral("lblTotCart") + n, sTotCart);
        relatorio->DefineParametro(QStringLiteral("lblTotChq") + n, sTotChq);
        relatorio->DefineParametro(QStringLiteral("lblTotCarteira") + n, sTotCarteira);
        relatorio->DefineParametro(QStringLiteral("lblObs") + n, sObs);
        // Without adjustments their boxes stay empty.
        relatorio->DefineParametro(QStringLiteral("lblTotDin") + n + QStringLiteral("Dif"), bAjuste ? sTotDinDif : QString());
        relatorio->DefineParametro(QStringLiteral("lblTotCart") + n + QStringLiteral("Dif"), bAjuste ? sTotCartDif : QString());
        relatorio->DefineParametro(QStringLiteral("lblTotChq") + n + QStringLiteral("Dif"), bAjuste ? sTotChqDif : QString());
        relatorio->DefineParametro(QStringLiteral("lblTotCarteira") + n + QStringLiteral("Dif"),
                                   bAjuste ? sTotCarteiraDif : QString());
    }
    return relatorio;
}

void TFrmDMImpFechamento::Imprimir()
{
    // In the preview, as the other cash documents: from there any printer, or a PDF file on a
    // station without a default printer.
    ImpressaoCaixa::VisualizaRelatorio(Relatorio(), s("o FECHAMENTO DE CAIXA"), m_erro, iQtdCop);
}
