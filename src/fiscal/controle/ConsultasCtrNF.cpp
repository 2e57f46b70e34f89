// Placeholder: replaced by the consults' own file.
#include "fiscal/controle/ConsultasCtrNF.h"

// Gives the consult class empty handlers and a loader that answers null for whatever list it
// receives, so callers must accept null.
TFrmNovoModuloNFE* TConsultasCtrNF::CarregaModuloNFE(IListaCtrNF&) { return nullptr; }
void TConsultasCtrNF::BtnConsultarClick() {}
void TConsultasCtrNF::BtnConsultaFazendaClick() {}
void TConsultasCtrNF::ImportarProtocolodeAutorizao1Click() {}
void TConsultasCtrNF::CopiarChavedaNFe1Click() {}
void TConsultasCtrNF::DevolverChavePrimaria1Click() {}
