#pragma once
// "TRATAMENTO - TIPO DE LOGRADOURO": the street-type table in a grid edited in place, with
// "Novo", "Salvar" and "Cancelar" (no deletion). The customer register and the billing-address
// window open it from the "..." beside their street-type field.
#include "customers/TrataTipoLogradouro.h"
#include "ui/FrmCadastro.h"

#include <memory>

class TFrmTrataTipoLogradouro : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmTrataTipoLogradouro(TDMPrincipal& principal, QWidget* parent = nullptr);

private:
    // The rules are made first, so the grid's base is built over a live register.
    TFrmTrataTipoLogradouro(TDMPrincipal& principal, std::unique_ptr<TTrataTipoLogradouro> tipos, QWidget* parent);
    std::unique_ptr<TTrataTipoLogradouro> m_tipos;
};
