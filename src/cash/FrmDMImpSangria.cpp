#include "cash/FrmDMImpSangria.h"

#include "reports/FrmDMImpCadEmpresa.h"
#include "reports/Relatorio.h"
#include "shell/DMPrincipal.h"
#include "shell/PrintGNRDialog.h"
#include "shell/Utf8.h"

#include <QDateTime>

TFrmDMImpSangria::TFrmDMImpSangria(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpSangria::~TFrmDMImpSangria() = default;

TDadosRelatorio TFrmDMImpSangria::QryAut()
{
    TFrmDMImpCadEmpresa empresa(m_principal);
    TDadosRelatorio dados = empresa.QryAut();
    m_erro = empresa.Erro();
    return dados;
}

std::unique_ptr<TRelatorio> TFrmDMImpSangria::Relatorio()
{
    m_erro.clear();
    auto relatorio = std::make_unique<TRelatorio>(m_principal, QStringLiteral("ImpSangria"));
    if (!relatorio->Valido()) {
        m_erro = relatorio->Erro();
        return nullptr;
    }
    TDadosRelatorio dados = QryAut();
    if (!m_erro.isEmpty())
        return nullptr;
    relatorio->DefineDados(std::move(dados));
    // Both parts show the same texts.
    for (const char* sufixo : {"", "2"}) {
        const QString n = QString::fromLatin1(sufixo);
        relatorio->DefineParametro(QStringLiteral("lblCaixa") + n, sCaixa);
        relatorio->DefineParametro(QStringLiteral("lblTotDin") + n, sTotDin);
        relatorio->DefineParametro(QStringLiteral("lblTotCart") + n, sTotCart);
        relatorio->DefineParametro(QStringLiteral("lblTotChq") + n, sTotChq);
        relatorio->DefineParametro(QStringLiteral("lblObs") + n, sObs);
    }
    const QDateTime agora = QDateTime::currentDateTime();
    relatorio->DefineParametro(QStringLiteral("emissao"), agora.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    relatorio->DefineParametro(QStringLiteral("emissaoData"), agora.toString(QStringLiteral("dd/MM/yyyy")));
    return relatorio;
}

void TFrmDMImpSangria::Imprimir()
{
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    if (!relatorio)
        throw TErroImpressora(s("Não foi possível imprimir a SANGRIA DE CAIXA: ") + m_erro);
    // The copies are chosen in the preview's print dialog, as for every report.
    if (!relatorio->Visualiza(nullptr))
        throw TErroImpressora(s("Não foi possível imprimir a SANGRIA DE CAIXA: ") + relatorio->Erro());
}
