#include "maintenance/FrmMigracaoFinanc.h"

#include "context/Janelas.h"

#include "maintenance/FrmAjusteTipos.h"
#include "maintenance/MigraFinanc.h"

REGISTRA_JANELA(TFrmMigracaoFinanc);

TFrmMigracaoFinanc::TFrmMigracaoFinanc(TDMPrincipal& principal, QWidget* parent)
    : TFrmPassosMigracao(principal, QStringLiteral("NOVO FINANCEIRO"), parent)
{
    DefinePassos(PassosMigracaoFinanc());
}

bool TFrmMigracaoFinanc::antesDoPasso(const TPassoMigracao& passo)
{
    if (passo.sNome != MigraFinanc::kPassoContas || !MigraFinanc::AjustePendente(m_p))
        return true;
    TFrmAjusteTipos ajuste(m_p, this);
    ajuste.exec();
    // Only "Concluir" closes it; a run that got no conclusion does not move the payables.
    return !MigraFinanc::AjustePendente(m_p);
}
