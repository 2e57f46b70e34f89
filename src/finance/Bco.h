#pragma once
// The issuing banks chosen for cheques (TAB_BCO): one name each, unique as stored. Cheques keep
// the bank's name, not its code, so deleting a bank asks nothing and checks no use.
#include "ui/Cadastro.h"

class TDMPrincipal;

class TBco {
public:
    explicit TBco(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // "Excluir banco": the current bank, at once; the notice on an empty list. True when deleted.
    bool Exclui();

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
};
