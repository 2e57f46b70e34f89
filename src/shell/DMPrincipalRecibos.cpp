/*
 * The receipt steps here send nothing to the dialog they are handed: headers, notes and TEF text
 * return at once, the Bematech header is empty and ImprimeNaoFiscal reports true.
 */
#include "shell/DMPrincipal.h"
#include "shell/PrintGNRDialog.h"

void TDMPrincipal::ImprimeCabecalho56mm(TPrintGNRDialog&, bool) {}
void TDMPrincipal::ImprimeCabecalho75mm(TPrintGNRDialog&, bool) {}
void TDMPrincipal::ImprimeCabecalho80mm(TPrintGNRDialog&, bool) {}
void TDMPrincipal::ImprimeCabecalho89mm(TPrintGNRDialog&, bool) {}
QString TDMPrincipal::ImprimeCabecalhoBematech(bool) { return {}; }
void TDMPrincipal::ImprimeObs(const QString&, int, TPrintGNRDialog&, int) {}
void TDMPrincipal::ImprimeTEF(const QString&, int, TPrintGNRDialog&, int) {}
bool TDMPrincipal::ImprimeNaoFiscal() { return true; }
