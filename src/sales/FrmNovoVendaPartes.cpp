// Supplies, stock-room requests and item detail; the sale's customer, seller, representative and
// deliverer; discounts and commissions.
#include "sales/FrmNovoVenda.h"

void TFrmNovoVenda::EdtPesqInsumoKeyPress() { emConstrucao(); }
void TFrmNovoVenda::BtnInsumoAvulsoClick() { emConstrucao(); }
void TFrmNovoVenda::ActSolicitarClick() { emConstrucao(); }
void TFrmNovoVenda::ActEntregueClick() { emConstrucao(); }
void TFrmNovoVenda::ActDevolverClick() { emConstrucao(); }
void TFrmNovoVenda::ActApagarSolicitacaoClick() { emConstrucao(); }
void TFrmNovoVenda::ActDetalharClick() { emConstrucao(); }
void TFrmNovoVenda::BtnDefinirClienteClick() { emConstrucao(); }
void TFrmNovoVenda::BtnRemoverClienteClick() { emConstrucao(); }
void TFrmNovoVenda::BtnTransferirClienteClick() { emConstrucao(); }
void TFrmNovoVenda::EdtCodVendedorEnter() { emConstrucao(); }
void TFrmNovoVenda::BtnRepresentanteClick() { emConstrucao(); }
void TFrmNovoVenda::BtnEntregadorClick() { emConstrucao(); }
void TFrmNovoVenda::BtnTaxaEntregaClick() { emConstrucao(); }
void TFrmNovoVenda::BtnDescontoClick() { emConstrucao(); }
void TFrmNovoVenda::BtnAddComissaoClick() { emConstrucao(); }
void TFrmNovoVenda::BtnRemComissaoClick() { emConstrucao(); }
void TFrmNovoVenda::BtnRedefinirComissaoClick() { emConstrucao(); }
