#pragma once
// The shop's own check list (TAB_ITEM_CHK_LIST, list 1): the items a mechanic ticks when a vehicle
// comes in, kept in key order. Their printed numbers (CM_NUM_ORD) are set again by the data-repair
// run that follows every closing of the register (TManut::AjustaChkPer).
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadChkPer {
public:
    explicit TCadChkPer(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // "Excluir Item": asked, deleted and reported; without items its notice.
    bool Exclui();

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
};
