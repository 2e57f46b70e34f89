#pragma once
// Customer groups (TAB_CAD_GRP), the CM_COD_GRP of a customer: the register's rules. Names are
// stored in capitals and may repeat; a group in use is not deleted.
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadGrpCli {
public:
    explicit TCadGrpCli(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    bool Exclui();

private:
    TCadastro m_cad;
};
