#include "orders/NovaObsOS.h"

#include "database/Sql.h"
#include "orders/ObsPadrao.h"
#include "context/DMPrincipal.h"

TNovaObsOS::TNovaObsOS(TDMPrincipal& principal) : m_p(principal) {}

QString TNovaObsOS::Abre()
{
    m_bEditando = iCodObs > 0;
    if (!m_bEditando)
        return {};
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_OBS FROM TAB_CAD_OBS_OS WHERE CM_COD_OBS = ?"), {iCodObs})
        .toString();
}

bool TNovaObsOS::Salva(const QString& sTexto, bool bModificado)
{
    if (!Pendente(bModificado))
        return true;
    const int cod = ObsPadrao::Grava(m_p, m_bEditando ? iCodObs : -1, sTexto);
    if (cod <= 0)
        return false;
    if (!m_bEditando) {
        icodObsOS = cod;
        sObs = ObsPadrao::Normaliza(sTexto);
        // Stored: a second "Salvar" changes this row instead of adding another.
        iCodObs = cod;
        m_bEditando = true;
    }
    return true;
}

bool TNovaObsOS::Cancela(bool bModificado)
{
    if (!Pendente(bModificado))
        return false;
    icodObsOS = -1;
    return true;
}
