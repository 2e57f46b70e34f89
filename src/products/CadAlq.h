#pragma once
// The ICMS rates products choose from, TAB_CAD_ALQ: a percentage with two decimals, never
// repeated, with the date and time of its last change (the server's).
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadAlq {
public:
    explicit TCadAlq(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // "Excluir alíquota": the current rate goes without a question, unless products use it.
    // A pending new row is only dropped.
    bool Exclui();

private:
    QString antesDeSalvar();
    TDMPrincipal& m_p;
    TCadastro m_cad;
};
