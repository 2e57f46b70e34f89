#pragma once
// "CADASTRO DE KIT": the kits in a grid ("Nome do kit", "Observação") typed in place, with
// "Novo", "Salvar", "Cancelar" and "Excluir", the grid's "Excluir kit Selecionado" and the keys
// F2 to F8 of the register's navigator. Rules: TCadKit.
#include "products/CadKit.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QAction;
class QMenu;

class TFrmCadKit : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadKit(TDMPrincipal& principal, QWidget* parent = nullptr);

    QMenu* PopupMenu1 = nullptr;
    QAction* ExcluirkitSelecionado1 = nullptr; // "Excluir kit Selecionado"

public slots:
    void BtnExcluirClick() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TFrmCadKit(TDMPrincipal& principal, std::unique_ptr<TCadKit> logica, QWidget* parent);
    std::unique_ptr<TCadKit> m_logica;
};
