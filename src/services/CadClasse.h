#pragma once
// The service classes, TAB_CAD_CLA: their letters come with the database and only the value per
// minute is edited; no class is added or deleted here.
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadClasse {
public:
    explicit TCadClasse(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

private:
    TCadastro m_cad;
};
