#pragma once
// "CADASTRO DE KIT": the kits in a grid ("Nome do kit", "Observação") typed in place, with
// "Novo", "Salvar", "Cancelar" and "Excluir", the grid's "Excluir kit Selecionado" and the keys
// F2 to F8 of the register's navigator. Rules: TCadKit. Once a kit was saved, the register
// closes with OK however it is left, its choice (context/Escolha.h) the kit saved last.
#include "products/CadKit.h"
#include "ui/FrmCadastro.h"

#include <QVariant>

#include <memory>

class QAction;
class QMenu;

class TFrmCadKit : public TFrmCadastroGrade {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmCadKit(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The kit saved last; empty before any save.
    QVariant Escolha() const;
    void done(int r) override;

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
