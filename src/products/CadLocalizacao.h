#pragma once
// The storage locations of products in the shop, TAB_LOCAL_PROD: one description in capitals,
// never repeated.
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadLocalizacao {
public:
    explicit TCadLocalizacao(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // "Excluir": refused while a product is in the location; otherwise asked, deleted, reported.
    bool Exclui();

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
};
