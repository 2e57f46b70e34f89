#pragma once
// "Excluir RPS" of every NFS-e family, one rule. The city is not told: a note issued or cancelled
// is the shop's only copy of it, so its number, address and XML go into TAB_RPS_NFSE_EXC in the
// unit of work of the delete. A row being sent (its sent state, or a station's hold where the
// family keeps one) is never deleted: the city's answer would have nowhere to go. The delete is
// conditional on the state the row was read in, and its count of rows tells whether another
// station changed it meanwhile; then nothing is deleted nor kept.
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include <QString>

class IMensagens;
class TDMPrincipal;

namespace ExclusaoRpsNFSe {

enum class TResultado {
    Excluido,
    EmEnvio,     // sent (or held by a station for its send): consult it first
    Alterado,    // another station changed it since it was read
    Inexistente, // already gone
};

// The question every family asks before; true on Yes.
bool Confirma(IMensagens& msg);

// The row deleted in a unit of work of its own, logged as "APAGOU NFSE".
TResultado Exclui(TDMPrincipal& dm, const TTabelaRpsNFSe& t, int iCodRps);

// The same, with its outcome told ("A NFS-e foi excluída com sucesso!" or why not); true when the
// row is gone.
bool ExcluiAvisando(TDMPrincipal& dm, const TTabelaRpsNFSe& t, int iCodRps, IMensagens& msg);

} // namespace ExclusaoRpsNFSe
