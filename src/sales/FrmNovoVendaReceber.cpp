// Receiving, cancelling, correcting and reopening a sale.
#include "sales/FrmNovoVenda.h"

void TFrmNovoVenda::BtnReceberClick() { emConstrucao(); }
void TFrmNovoVenda::BtnCancelarVendaClick() { emConstrucao(); }
void TFrmNovoVenda::BtnReabrirVendaClick() { emConstrucao(); }
void TFrmNovoVenda::BtnCorrigirClick() { emConstrucao(); }
void TFrmNovoVenda::BtnConcluirCorrecaoClick() { emConstrucao(); }
void TFrmNovoVenda::BtnVisualizarFaturaClick() { emConstrucao(); }
