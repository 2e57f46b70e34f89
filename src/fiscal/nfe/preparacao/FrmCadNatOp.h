#pragma once
// "CADASTRO DE NATUREZA DA OPERAÇÃO": the natures in a grid "DESCRIÇÃO", typed in place, with
// "Novo", "Salvar", "Cancelar" and "Excluir". Rules: TCadNatOpe.
#include "fiscal/nfe/preparacao/NaturezasNFe.h"
#include "ui/FrmCadastro.h"

#include <memory>

class TFrmCadNatOp : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadNatOp(TDMPrincipal& principal, QWidget* parent = nullptr);

public slots:
    void BtnExcluirClick() override;

private:
    TFrmCadNatOp(TDMPrincipal& principal, std::unique_ptr<TCadNatOpe> logica, QWidget* parent);
    std::unique_ptr<TCadNatOpe> m_logica;
};
