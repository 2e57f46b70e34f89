#pragma once
// "ORÇAMENTO DE SERVIÇO": the customer budget window. It is the order window over the record of
// kind "OC" (TOs::Orcamento): the same header, tabs of lines, supplies, kits, professionals,
// situations and photos, navigation by budget number (GER_OC_CLI_NUM) and the budget's own
// buttons: "Cancelar" (right 159) and "Reabrir" (right 160) of the budget's status,
// "Transformar em OS" (the conversion), and "Impressão / e-mail", which opens the budget's output
// options TFrmNovoOptionSvOrc with iCodOS. What an order has and a budget has not (receiving, the
// invoice, returns, correction, the block switch) is left out.
//
// Openers set, as for the order window, iCodOS (a budget to show), bCriaNovaOS (a new budget for
// iCodCliNovo and iCodCtrNovo, else through "Novo") or bSelVec (a new budget for one of
// iCodCliNovo's vehicles).
#include "orders/FrmOs.h"

#include <functional>

class QPushButton;

class TFrmNovoSvOrc : public TFrmOs {
    Q_OBJECT
public:
    explicit TFrmNovoSvOrc(TDMPrincipal& principal, QWidget* pai = nullptr);

    QPushButton* BtnCancVenda = nullptr;  // "Cancelar": the budget cancelled
    QPushButton* btnReabrirVnd = nullptr; // "Reabrir": a cancelled budget open again
    QPushButton* Btnpgto = nullptr;       // "Transformar em OS" (Alt+R)

    // The conversion of the budget shown, called by "Transformar em OS" once the budget is known
    // not converted yet. A window takes the one its member holds, else the one registered for
    // every window (the conversion's own file registers it: EfetivaPadrao() = ...). Without
    // either, the button tells that the function is not available.
    using TEfetiva = std::function<void(TFrmNovoSvOrc& janela)>;
    TDMPrincipal& Principal() { return m_pOrc; }
    TEfetiva Efetiva;
    static TEfetiva& EfetivaPadrao();

public slots:
    void BtnCancelarOSClick() override; // "Cancelar" of the budget (BtnCancVenda)
    void BtnReabrirOSClick() override;  // "Reabrir" (btnReabrirVnd)
    void BtnEnviaCaixaClick() override; // "Transformar em OS" (Btnpgto)
    void BtnImprimirClick() override;   // F9: the budget's output options

protected:
    // The window over another kind of budget (the walk-in budget's, FrmNovoSvOrcAvulso.h).
    TFrmNovoSvOrc(TDMPrincipal& principal, QWidget* pai, TOs::TTipo tipo);
    // F9 once the budget is saved and tidied: its output options window.
    virtual void abreOpcoesImpressao(int iCodOs);

private:
    TDMPrincipal& m_pOrc;
};
