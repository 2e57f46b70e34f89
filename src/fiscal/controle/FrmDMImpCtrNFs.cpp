// Placeholder: replaced by the listing's own file.
#include "fiscal/controle/FrmDMImpCtrNFs.h"

void ImprimeRelacaoCtrNF(IListaCtrNF&) {}
