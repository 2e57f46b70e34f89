/*
 * Fills the debt voucher's layout with the texts held in the object and opens it in the print
 * preview. Imprimir calls Relatorio and turns both failures, an invalid layout and a preview that
 * cannot be shown, into TErroImpressora.
 */
#include "cash/FrmDMImpCompDivida.h"

#include "reports/Relatorio.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"

#include <QDateTime>

TFrmDMImpCompDivida::TFrmDMImpCompDivida(TDMPrincipal& principal) : m_p(principal) {}
TFrmDMImpCompDivida::~TFrmDMImpCompDivida() = default;

std::unique_ptr<TRelatorio> TFrmDMImpCompDivida::Relatorio()
{
    m_erro.clear();
    auto relatorio = std::make_unique<TRelatorio>(m_p, QStringLiteral("ImpCompDivida"));
    if (!relatorio->Valido()) {
        m_erro = relatorio->Erro();
        return nullptr;
    }
    // The report shows name and CPF exactly as typed, the name whole.
    relatorio->DefineParametro(QStringLiteral("EdtNome"), sNome);
    // The same name again, for the signature.
    relatorio->DefineParametro(QStringLiteral("EdtAssNome"), sNome);
    relatorio->DefineParametro(QStringLiteral("EdtCPF"), sCPF);
    relatorio->DefineParametro(QStringLiteral("memoTexto"), sTexto);
    relatorio->DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return relatorio;
}

void TFrmDMImpCompDivida::Imprimir()
{
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    if (!relatorio)
        throw TErroImpressora(s("Não foi possível imprimir o COMPROVANTE DE DÍVIDA: ") + m_erro);
    // A count below 1 becomes 1, so 0 still gives one copy. A failure here is explained by the
    // report itself; m_erro covers only the building of it.
    if (!relatorio->Visualiza(nullptr, qMax(1, iQtdCop)))
        throw TErroImpressora(s("Não foi possível imprimir o COMPROVANTE DE DÍVIDA: ") + relatorio->Erro());
}
