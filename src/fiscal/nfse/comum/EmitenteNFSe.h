#pragma once
// Before an NFS-e is prepared or its list opens, the company's CNPJ and municipal registration
// (TAB_CAD_AUT.CM_CNPJ, CM_INS_MUN) are checked, and the user may type what is missing:
// - a CNPJ stored wrong: "O CNPJ informado está incorreto. Deseja corrigir agora?"; a right one
//   typed is stored, and either way the caller stops (the user starts again);
// - no CNPJ: the user may type it; left empty the check goes on, a wrong one stops it, a right one
//   is stored and the check goes on;
// - no registration: the user may type it; left empty it stops, else it is stored.
// What is typed loses the formatting characters (Texto::LimpaString) and the blanks at the ends.
#include <QString>

#include <functional>

class QWidget;
class TDMPrincipal;

namespace EmitenteNFSe {

// The input box: caption, prompt, and the text typed (empty at first); false when cancelled.
using PedeTexto = std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)>;

// The program's input box over `pai`: a cancelled box leaves the text as it was.
PedeTexto CaixaDeTexto(QWidget* pai);

// The questions for a missing number say "Necessário informa" in the order's dispatch and
// "Necessário informar" in the control lists.
enum class TTexto { Preparacao, Lista };

// True when the caller may go on.
bool Confere(TDMPrincipal& principal, const PedeTexto& pede, TTexto texto);

} // namespace EmitenteNFSe
