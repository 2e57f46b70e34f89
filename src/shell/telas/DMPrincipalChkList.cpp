// The check-list prints every document window and the launcher call.
#include "shell/modulo/DMPrincipal.h"

#include "services/FrmDMChkList.h"
#include "services/FrmDMImpChkPersonalizado.h"
#include "shell/telas/Cadastro.h"
#include "core/Mensagens.h"

// Loads what the print needs, then prints; false means that loading or printing failed. With
// iCodCli at 0 or below only the company's data is loaded.
bool TDMPrincipal::ChamaImpressaoChkList(const QString& sTipo, int iCodCli, bool bOrcAvulso, bool bSalvaPDF, int iCodOrc,
                                         int iCodVec, QWidget* pai)
{
    Q_UNUSED(bSalvaPDF);
    Q_UNUSED(iCodVec);
    TFrmDMChkList m(*this);
    bool ok = TentaCadastro(*this, [&] {
        m.AbreEmpresa();
        if (iCodCli > 0) {
            // A loose quote is loaded through CarregaDados, which comes after the three fields are
            // set; otherwise customer and vehicle are opened one by one.
            if (bOrcAvulso) {
                m.iCodOS = iCodOrc;
                m.iCodCli = -5;
                m.bOrcAvulso = true;
                m.CarregaDados();
            } else {
                m.AbreCliente(iCodCli);
                m.AbreVeiculo(iCodOrc);
            }
        }
    });
    if (!ok)
        return false;
    m.TipoImp = sTipo;
    ok = m.Imprimir(pai);
    // A print that returns false without an error text ends silently.
    if (!ok && !m.Erro().isEmpty())
        Mensagens().Erro(m.Erro());
    return ok;
}

// Same course as the check-list print, with fixed items and a fixed kind: nothing is printed when
// loading fails.
bool TDMPrincipal::ImprimeChkPersonalizado(QWidget* pai)
{
    TFrmDMImpChkPersonalizado m(*this);
    if (!TentaCadastro(*this, [&] {
            m.AbreEmpresa();
            m.AbreItens(1);
        }))
        return false;
    m.TipoImp = QStringLiteral("TipoPersonalizado");
    const bool ok = m.Imprimir(pai);
    if (!ok && !m.Erro().isEmpty())
        Mensagens().Erro(m.Erro());
    return ok;
}
