#pragma once
// The maker's help pages the purchase order windows open ("Instruções"); their addresses are
// settings (context/Manual.h). A failure is told, never silent.
class TDMPrincipal;

namespace AjudaPedidos {
// The video lessons ("Guia de referências", the editor's and generation's "Instruções").
void Guia(TDMPrincipal& dm);
// The step-by-step page of purchase orders.
void Manual(TDMPrincipal& dm);
} // namespace AjudaPedidos
