#pragma once
// What the windows of the registers and documents ask of the main window (TfrmPrincipal,
// principal/), which sits above them: to open a document a moment after the window asking is
// gone, from the main window's own timers. They find it among their parents.
#include "context/ClienteEscolhido.h"

#include <optional>

class QWidget;

class IJanelaPrincipal {
public:
    enum class TDocumento {
        Os,             // the service order, TFrmOs
        Orcamento,      // the budget, TFrmNovoSvOrc
        OrcamentoAvulso // the walk-in budget, TFrmNovoSvOrcAvulso
    };
    virtual ~IJanelaPrincipal() = default;
    // The document iCodOs opened once its timer fires; false (nothing asked) without the timer.
    virtual bool AgendaAbertura(TDocumento documento, int iCodOs) = 0;
    // A new document for that customer and vehicle, opened once its timer fires when there is one.
    virtual void AgendaNovo(TDocumento documento, const TClienteEscolhido& para) = 0;
    // The customer and vehicle a new document was asked for (AgendaNovo), taking the request:
    // given once, nothing when none was asked.
    virtual std::optional<TClienteEscolhido> TomaPedidoNovo() = 0;

    // The main window that is w or one of its parents; null when there is none.
    static IJanelaPrincipal* Acima(QWidget* w);
};
