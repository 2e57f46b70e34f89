#pragma once
// The insurer's money on an order (the inner tab "Seguradora" of "Extras") without its widgets:
// the insurer's name, the deductible ("FRANQUIA") the customer pays, removing the insurer, and the
// start of a receipt from the insurer.
//
// Removing the insurer (CM_COD_SEG -1, every product and service line "CLIENTE", the totals with
// the insurer's shares recomputed) and setting the deductible (with the totals, which renew what
// the insurer owes, CM_TOT_SEG) are one unit of work each: refused anywhere, nothing of it stays
// and the order is read again. The receipt itself is TFrmRecebSeguradora's, opened by class name.
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QString>

#include <functional>

class TDMPrincipal;
class TOs;
class QWidget;

class TSeguradoraOs {
public:
    TSeguradoraOs(TDMPrincipal& principal, TOs& os);

    // How another window is opened by class name: its result, -1 when the class is not built.
    // By default Janelas::AbreModalEsmaecido over `pai`.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    // How the insurer picker is opened: its choice (invalid for none). By default
    // Janelas::AbreEscolhaEsmaecido over `pai`.
    std::function<QVariant(const QString& sClasse, const Janelas::Propriedades& props)> EscolheJanela;
    QWidget* pai = nullptr;

    // The order's insurer (CM_COD_SEG above 0) and its name (blank without one).
    bool TemSeguradora() const;
    QString NomeSeguradora() const;

    // The picture beside the insurer's name: the change guard, the picker "SELECIONE A SEGURADORA"
    // (iCodSeg -1 before it), then the insurer on the order and every product and service line
    // charged to "SEGURADORA", with the totals, in one unit of work. True when stored.
    bool EscolherSeguradora();
    // The picture "Retirar seguradora": the change guard, the question, then the whole removal.
    // True when removed; after a refused guard sCampoFoco of the order names the number box.
    bool RetirarSeguradora();
    // The button "..." of "FRANQUIA": the change guard, the correction refusal, the value asked
    // (a negative one is kept as 0; Esc changes nothing), stored with the totals. True when stored.
    bool DefineFranquia();
    // "Receber da Seguradora": an insurer, the stored status "FATURADA" or "QUITADA" and an insurer
    // share above 0 are needed; the receipt that already holds the order opens, or a new one with
    // the order in it. True when a receipt window was opened.
    bool ReceberDaSeguradora();

private:
    // The change `muda` makes to the order (false: refused), the totals recomputed and posted, in
    // one unit of work; kept only when the stored column is then what was asked (in cents).
    bool gravaComTotais(const std::function<bool()>& muda, const QString& sColuna, double dEsperado);
    int abre(const QString& sClasse, const Janelas::Propriedades& props);

    TDMPrincipal& m_p;
    TOs& m_os;
};
