/*
 * Moves a row's uses to another row in three steps (check, pick, move), any of which can end the
 * job.
 */
#include "finance/FrmCadastroTransferivel.h"

#include "finance/Cartoes.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

void TFrmCadastroTransferivel::TransfereEApaga(ITransferencia& logica, const QString& sClasse, const char* sPropriedade)
{
    Grade->ConfirmaEdicao();
    // Starts false, so a check that doesn't finish counts as a refusal.
    bool pode = false;
    Tenta([&] { pode = logica.PodeTransferir(); });
    if (!pode) {
        FocaRecusa();
        return;
    }
    const std::optional<int> nova =
        Janelas::AbreEscolha(sClasse, m_p, this, {{sPropriedade, Cadastro().Chave()}, {"sDescr", logica.TextoTransferencia()}}).Escolha<int>();
    // No choice, or a code of zero or less, moves nothing.
    if (nova && *nova > 0)
        Tenta([&] { logica.Transfere(*nova); });
}
