#pragma once
// "CADASTRO DE UNIDADES": the units in a grid "Unidade" / "Descrição", typed in place, with
// "Novo", "Salvar" and "Cancelar"; nothing is deleted here. Rules: TCadUnidades.
#include "taxes/Unidades.h"
#include "ui/FrmCadastro.h"

#include <memory>

class TFrmCadUnidades : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadUnidades(TDMPrincipal& principal, QWidget* parent = nullptr);

private:
    TFrmCadUnidades(TDMPrincipal& principal, std::unique_ptr<TCadUnidades> logica, QWidget* parent);
    std::unique_ptr<TCadUnidades> m_logica;
};
