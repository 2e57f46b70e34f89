#include "cash/FrmDMImpAbreCaixa.h"

#include "reports/FrmDMImpCadEmpresa.h"
#include "reports/Relatorio.h"
#include "shell/DMPrincipal.h"
#include "shell/PrintGNRDialog.h"
#include "shell/Utf8.h"

#include <QDateTime>

TFrmDMImpAbreCaixa::TFrmDMImpAbreCaixa(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpAbreCaixa::~TFrmDMImpAbreCaixa() = default;

TDadosRelatorio TFrmDMImpAbreCaixa::QryAut()
{
    // Every column of the company row, read as the company sheet reads it.
    TFrmDMImpCadEmpresa empresa(m_principal);
    TDadosRelatorio dados = empresa.QryAut();
    m_erro = empresa.Erro();
    return dados;
}

std::unique_ptr<TRelatorio> TFrmDMImpAbreCaixa::Relatorio()
{
    m_erro.clear();
    auto relatorio = std::make_unique<TRelatorio>(m_principal, QStringLiteral("ImpAbreCaixa"));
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
    relatorio->DefineParametro(QStringLiteral("lblTotCart"), sTotCart);
    relatorio->DefineParametro(QStringLiteral("lblTotChq"), sTotChq);
    relatorio->DefineParametro(QStringLiteral("lblCaixa2"), QString());
    relatorio->DefineParametro(QStringLiteral("lblObs"), QString());
    relatorio->DefineParametro(QStringLiteral("lblObs2"), QString());
    relatorio->DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    return relatorio;
}

void TFrmDMImpAbreCaixa::Imprimir()
{
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    if (!relatorio)
        throw TErroImpressora(s("Não foi possível imprimir a ABERTURA DE CAIXA: ") + m_erro);
    if (!relatorio->ImprimePadrao(qMax(1, iQtdCop)))
        throw TErroImpressora(s("Não foi possível imprimir a ABERTURA DE CAIXA: ") + relatorio->Erro());
}
