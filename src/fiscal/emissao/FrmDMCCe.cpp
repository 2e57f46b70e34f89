// Placeholder: replaced by the letter's report.
#include "fiscal/emissao/FrmDMCCe.h"

TFrmDMCCe::TFrmDMCCe(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMCCe::~TFrmDMCCe() = default;
void TFrmDMCCe::Imprimir() {}
bool TFrmDMCCe::GerarPDF(const QString&) { return false; }
