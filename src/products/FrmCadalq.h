#pragma once
// "CADASTRO DE ALÍQUOTAS": the ICMS rates in a grid "Valor ICMS(%)" ("00.00") and "Ultima
// atualização" (not typed), saved with "&Salvar alterações" and deleted from the context menu.
// Down below the last row starts a new rate, as an empty list does. Rules: TCadAlq.
#include "products/CadAlq.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QAction;
class QLabel;
class QMenu;

class TFrmCadalq : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadalq(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLabel* LblInfo = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Excluiralquota1 = nullptr;

public slots:
    void BtnExcluirClick() override;
    void Excluiralquota1Click();

private:
    TFrmCadalq(TDMPrincipal& principal, std::unique_ptr<TCadAlq> logica, QWidget* parent);
    std::unique_ptr<TCadAlq> m_logica;
};
