#pragma once
// The kits (TAB_CAD_KIT): a name in capitals that no other kit has, observations in capitals.
// The register "CADASTRO DE KIT" edits them in a grid; the kit saved last is the register's
// answer to the kit builder, which opens it.
//
// A kit's name is held unique by the database as well (CM_NOM_KIT_CHV, the name in capitals,
// under a unique index), so two stations naming a new kit alike store one.
//
// Deleting a kit deletes what hangs on it, in one unit of work with its row: its items
// (TAB_ITE_KIT), its vehicle applications (TAB_APLICACAO) and its application lines
// (TAB_APLICACAO_KIT), so no item or application is left naming a kit that is gone.
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadKit {
public:
    explicit TCadKit(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

    // "Excluir" and "Excluir kit Selecionado": nothing without a kit; a pending new row is only
    // dropped; otherwise the question, then the kit with its dependents.
    bool Exclui();

    // The kit and everything that hangs on it, in one unit of work (joining the caller's).
    static void ExcluiKit(TDMPrincipal& principal, int iCodKit);

    // The kit saved last here; -1 before any save.
    int SalvoPorUltimo() const { return m_iSalvo; }

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
    int m_iSalvo = -1;
};
