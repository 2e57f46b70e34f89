#pragma once
// "CADASTRO DE FABRICANTES DE PRODUTOS": the makers in one grid column "Fabricante", with
// "Apagar" always at hand and the same deletion in the grid's context menu. Rules: TCadFab.
#include "products/CadFab.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QAction;
class QMenu;

class TFrmCadFab : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadFab(TDMPrincipal& principal, QWidget* parent = nullptr);

    QMenu* PopupMenu1 = nullptr;
    QAction* ExcluirFabricante1 = nullptr;

public slots:
    void BtnExcluirClick() override;
    void ExcluirFabricante1Click();

private:
    TFrmCadFab(TDMPrincipal& principal, std::unique_ptr<TCadFab> logica, QWidget* parent);
    std::unique_ptr<TCadFab> m_logica;
};
