#pragma once
// "GRUPO DE CLIENTES": the customer groups in one grid column "Grupo". The rules are TCadGrpCli's.
#include "customers/CadGrpCli.h"
#include "ui/FrmCadastro.h"

#include <memory>

class Tfrmcadgrpcli : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit Tfrmcadgrpcli(TDMPrincipal& principal, QWidget* parent = nullptr);

public slots:
    void BtnExcluirClick() override;

private:
    Tfrmcadgrpcli(TDMPrincipal& principal, std::unique_ptr<TCadGrpCli> logica, QWidget* parent);
    std::unique_ptr<TCadGrpCli> m_logica;
};
