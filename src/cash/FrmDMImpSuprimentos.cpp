#include "cash/FrmDMImpSuprimentos.h"

#include "reports/FrmDMImpCadEmpresa.h"
#include "reports/Relatorio.h"
#include "shell/DMPrincipal.h"
#include "shell/PrintGNRDialog.h"
#include "shell/Utf8.h"

#include <QDateTime>

TFrmDMImpSuprimentos::TFrmDMImpSuprimentos(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpSuprimentos::~TFrmDMImpSuprimentos() = default;

TDadosRelatorio TFrmDMImpSuprimentos::QryAut()
{
    TFrmDMImpCadEmpresa empresa(m_principal);
    TDadosRelatorio dados = empresa.QryAut();
    m_erro = empresa.Erro();
    return dados;
}

std::unique_ptr<TRelatorio> TFrmDMImpSuprimentos::Relatorio()
{
    m_erro.clear();
    auto relatorio = std::make_unique<TRelatorio>(m_principal, QStringLiteral("ImpSuprimento"));
    if (!relatorio->Valido()) {
        m_erro = relatorio->Erro();
        return nullptr;
    }
    TDadosRelatorio dados = QryAut();
    if (!m_erro.isEmpty())
        return nullptr;
    relatorio->DefineDados(std::move(dados));
    relatorio->DefineParametro(QStringLiteral("lblCaixa"), sCaixa);
    relatorio->DefineParametro(QStringLiteral("lblTotDin"), sTotDin);
    relatorio->DefineParametro(QStringLiteral("lblObs"), sObs);
    relatorio->DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    return relatorio;
}

void TFrmDMImpSuprimentos::Imprimir()
{
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    if (!relatorio)
        throw TErroImpressora(s("Não foi possível imprimir o SUPRIMENTO DE CAIXA: ") + m_erro);
    // The copies are chosen in the preview's print dialog, as for every report.
    if (!relatorio->Visualiza(nullptr))
        throw TErroImpressora(s("Não foi possível imprimir o SUPRIMENTO DE CAIXA: ") + relatorio->Erro());
}
