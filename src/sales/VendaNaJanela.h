#pragma once
// What the money and status actions of the counter sale (receiving, cancelling, correcting,
// reopening) need of the window that shows the sale: its key, whether it is saved, the window's
// own save and discard, the status guard, and the sale shown again. Everything else the actions
// read fresh from TAB_VND_BAL by the key, so a status another station set is never missed.
//
// The defaults serve a caller without a window (tests, the logic alone): nothing unsaved, no save,
// the status guard of TVenda on the stored row, no reload.
#include "context/Janelas.h"

#include <QString>

#include <functional>

class TDMPrincipal;
class QWidget;

struct TVendaNaJanela {
    // The key of the sale shown (-1: none).
    std::function<int()> Codigo = [] { return -1; };
    // The sale shown has no number yet (a sale in progress) or typed changes not yet posted.
    std::function<bool()> Pendente = [] { return false; };
    // The window's "Salvar"; true when it saved.
    std::function<bool()> Salva = [] { return false; };
    // The window's "Cancelar" of a sale in progress (its own question, the removal).
    std::function<void()> CancelaEmAndamento = [] {};
    // The sale read again from the database and shown.
    std::function<void()> Rele = [] {};
    // The status guard (PodeAlterarVenda): refused with its notice and the sale shown again.
    // Empty: TVenda::PodeAlterarVenda on the stored row, then Rele on a refusal.
    std::function<bool()> PodeAlterar;
    // The send check refused for want of a seller: the seller's code box takes the focus.
    std::function<void()> FocaVendedor = [] {};
    // How another window is opened by class name: its result, -1 when the class is not built.
    // Empty: Janelas::AbreModalEsmaecido over `pai`.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    QWidget* pai = nullptr;
};

// The guards every action of the sale shares, on the stored row.
namespace TGuardasVenda {

// The stored status of the sale, trimmed; empty when the row is gone.
QString StatusGravado(TDMPrincipal& principal, int iCodVnd);
// The correction check: a sale "CORRIGINDO" is told why only its texts and parties may change
// (true: the caller stops).
bool Corrigindo(TDMPrincipal& principal, int iCodVnd);

inline const QString kCorrigindo = QStringLiteral("CORRIGINDO");

} // namespace TGuardasVenda
