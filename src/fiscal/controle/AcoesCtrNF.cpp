// Placeholder: replaced by the actions' own file.
#include "fiscal/controle/AcoesCtrNF.h"

// Supplies the actions of the control list as empty bodies: calling one returns at once, shows
// nothing and leaves the list as it was.
void TAcoesCtrNF::BtnCancelarClick() {}
void TAcoesCtrNF::CartadeCorreo1Click() {}
void TAcoesCtrNF::BtnInutClick() {}
void TAcoesCtrNF::BtnImprimirDanfeClick() {}
void TAcoesCtrNF::NovoImprimeDanfe() {}
void TAcoesCtrNF::BtnPreValidaClick() {}
void TAcoesCtrNF::Paraemailspeddodestinatario2Click() {}
void TAcoesCtrNF::Paraemailcadastrodaempresa2Click() {}
void TAcoesCtrNF::Paraoutroemailinformarmanualmente1Click() {}
