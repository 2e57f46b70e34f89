/*
 * Keeps the module reference it is built with; Imprimir returns at once and SalvarPDF answers
 * false without writing a file.
 */
#include "fiscal/emissao/FrmDmImpNFCe.h"

#include "fiscal/emissao/NovoModuloNFE.h"

// Placeholder until the report lands.
TFrmDmImpNFCe::TFrmDmImpNFCe(TFrmNovoModuloNFE& modulo) : m_modulo(modulo) {}
TFrmDmImpNFCe::~TFrmDmImpNFCe() = default;
void TFrmDmImpNFCe::Imprimir(int) {}
bool TFrmDmImpNFCe::SalvarPDF(int, const QString&) { return false; }
