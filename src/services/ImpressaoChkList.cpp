// The check-list prints every document window and the launcher call through the shared module
// (TDMPrincipal::ChamaImpressaoChkList, ImprimeChkPersonalizado): plugged in here, beside their
// report modules, when the library loads.
#include "context/DMPrincipal.h"

#include "services/FrmDMChkList.h"
#include "services/FrmDMImpChkPersonalizado.h"
#include "ui/Cadastro.h"
#include "core/Mensagens.h"

namespace {

// Loads everything inside TentaCadastro first and prints only if that succeeded. A false result
// from Imprimir with an empty Erro stays silent.
bool impressaoChkList(TDMPrincipal& principal, const QString& sTipo, int iCodCli, bool bOrcAvulso, int iCodOrc, QWidget* pai)
{
    TFrmDMChkList m(principal);
    bool ok = TentaCadastro(principal, [&] {
        m.AbreEmpresa();
        // Customer 0 gives the blank list, with only the company loaded.
        if (iCodCli > 0) {
            if (bOrcAvulso) {
                // CarregaDados takes no arguments, so these members must be set before it runs.
                m.iCodOS = iCodOrc;
                m.iCodCli = -5;
                m.bOrcAvulso = true;
                m.CarregaDados();
            } else {
                // For a registered customer, iCodOrc is the key passed to AbreVeiculo.
                m.AbreCliente(iCodCli);
                m.AbreVeiculo(iCodOrc);
            }
        }
    });
    if (!ok)
        return false;
    m.TipoImp = sTipo;
    ok = m.Imprimir(pai);
    if (!ok && !m.Erro().isEmpty())
        principal.Mensagens().Erro(m.Erro());
    return ok;
}

bool impressaoChkListPersonalizado(TDMPrincipal& principal, QWidget* pai)
{
    TFrmDMImpChkPersonalizado m(principal);
    if (!TentaCadastro(principal, [&] {
            m.AbreEmpresa();
            m.AbreItens(1);
        }))
        return false;
    m.TipoImp = QStringLiteral("TipoPersonalizado");
    const bool ok = m.Imprimir(pai);
    if (!ok && !m.Erro().isEmpty())
        principal.Mensagens().Erro(m.Erro());
    return ok;
}

// The constant exists so that its initializer runs at load.
const bool kImpressaoChkListLigada = [] {
    // The pair is positional: the list by kind first, the personalised one second.
    TDMPrincipal::ImpressaoChkList() = {impressaoChkList, impressaoChkListPersonalizado};
    return true;
}();

} // namespace
