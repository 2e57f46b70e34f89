// Kits and situations of a sale.
#include "sales/FrmNovoVenda.h"

void TFrmNovoVenda::BtnIncluirKitClick() { emConstrucao(); }
void TFrmNovoVenda::CmbSituacaoChange() { emConstrucao(); }
