#pragma once
// The makers (brands) of products, TAB_CAD_FAB: one description in capitals, never repeated.
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadFab {
public:
    explicit TCadFab(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // "Apagar": refused on an empty list and while products have the maker; otherwise asked.
    // A pending new row is only dropped; a pending change is dropped before the deletion.
    bool Exclui();

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
};
