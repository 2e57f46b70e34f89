/*
 * Runs the commission migration's steps, either the full list set at construction or a single step
 * chosen by a flag when the run starts.
 */
#include "maintenance/FrmMigraComissoes.h"

#include "context/Janelas.h"

#include "maintenance/MigraComissoes.h"

REGISTRA_JANELA(TFrmMigraComissoes);

TFrmMigraComissoes::TFrmMigraComissoes(TDMPrincipal& principal, QWidget* parent)
    : TFrmPassosMigracao(principal, QStringLiteral("MIGRAÇÃO DE COMISSÕES"), parent)
{
    DefinePassos(PassosMigracaoComissoes());
}

// The flags are properties set after construction, so they can only be read here. With both set,
// the items win; with neither, the existing list stays.
void TFrmMigraComissoes::aoIniciar()
{
    // One mode: the items' re-migration, else the totals', else what the window was given.
    const QString so = bReMigraItensVenda ? MigraComissoes::kPassoItens
                                          : (bReMigraVendas ? MigraComissoes::kPassoVendas : QString());
    if (so.isEmpty())
        return;
    TPassosMigracao escolhidos;
    for (const TPassoMigracao& p : PassosMigracaoComissoes())
        if (p.sNome == so)
            escolhidos.push_back(p);
    DefinePassos(escolhidos);
}
