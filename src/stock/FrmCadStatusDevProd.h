#pragma once
// "STATUS DAS DEVOLUÇÕES": the steps the shop names for its returns to suppliers
// (TAB_STA_TUS_DEV), in one grid column in table order, stored trimmed and in capitals. A status
// that a return uses is not deleted.
#include "ui/FrmCadastro.h"

#include <memory>

class TFrmCadStatusDevProd : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadStatusDevProd(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCadStatusDevProd() override;

    static std::unique_ptr<TCadastro> CriaCadastro(TDMPrincipal& principal);

protected:
    void BtnExcluirClick() override;

private:
    TFrmCadStatusDevProd(TDMPrincipal& principal, std::unique_ptr<TCadastro> cadastro, QWidget* parent);
    std::unique_ptr<TCadastro> m_dono;
};
