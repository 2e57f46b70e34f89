#pragma once
// Departments (TAB_CAD_DEPTO) and positions (TAB_CAD_CARGO) of the professionals, without their
// windows: names in upper case without accents and never repeated (the tables' unique keys hold
// the rule against two stations), a position's advance and transport-voucher percentages of 0 to
// 100 and its wage-agreement month of 1 to 12, and neither deleted while a professional has it.
#include "ui/Cadastro.h"

#include <QString>

class TDMPrincipal;

class TCadDepto {
public:
    explicit TCadDepto(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // "Adicionar" / Enter in the box: the typed name as a new department; true when stored.
    bool Cadastra(const QString& sTexto);
    // "Excluir" of the current department.
    bool Exclui();

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
};

// The positions list ("CADASTRO DE CARGOS") and the dialog of one position ("CARGO").
class TCadCargo {
public:
    explicit TCadCargo(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // The dialog's row: a new position for iCodCargo 0 or less (month 1, percentages 0), else
    // that position in edit.
    void AbreCargo(int iCodCargo);
    bool Salva() { return m_cad.Salva(); }
    // "Apagar" of the current position.
    bool Exclui();

private:
    QString antesDeSalvar();
    TDMPrincipal& m_p;
    TCadastro m_cad;
};
