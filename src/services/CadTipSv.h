#pragma once
// The service types, TAB_TIP_SV: one description each, never repeated (compared as typed; a
// blank one is accepted). Deleting a type leaves its services without one.
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadTipSv {
public:
    explicit TCadTipSv(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // "Excluir tipo de serviço": the notice on an empty list, the question, then the services of
    // the type set to no type and the type deleted in one unit of work. True when deleted.
    bool ExcluiTipo();

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
};
