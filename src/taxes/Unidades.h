#pragma once
// The units of measure products are sold in (TAB_CAD_UNID: the unit as documents show it, two
// characters, and its description). Rows are typed and added, never deleted here.
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadUnidades {
public:
    explicit TCadUnidades(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

private:
    QString antesDeSalvar();
    TDMPrincipal& m_p;
    TCadastro m_cad;
};
