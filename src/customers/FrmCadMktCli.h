#pragma once
// "CADASTRO DE MARKETING": the origins of customers in one grid column "Descrição". The rules are
// TCadMktCli's.
#include "customers/CadMktCli.h"
#include "ui/FrmCadastro.h"

#include <memory>

class TFrmCadMktCli : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadMktCli(TDMPrincipal& principal, QWidget* parent = nullptr);

public slots:
    void BtnExcluirClick() override;

private:
    TFrmCadMktCli(TDMPrincipal& principal, std::unique_ptr<TCadMktCli> logica, QWidget* parent);
    std::unique_ptr<TCadMktCli> m_logica;
};
