#pragma once
// The standard messages a document may print at its foot (TAB_CAD_MSG): their register rules.
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadMsg {
public:
    explicit TCadMsg(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

private:
    TCadastro m_cad;
};
