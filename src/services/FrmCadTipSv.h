#pragma once
// "CADASTRO DE TIPO DE SERVIÇO": the service types in one grid column "Tipo", with "Novo",
// "Salvar" and "Cancelar" (F6, F7, F8) and the deletion in the grid's context menu. Rules: TCadTipSv.
#include "services/CadTipSv.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QAction;
class QLabel;
class QMenu;

class TFrmCadTipSv : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadTipSv(TDMPrincipal& principal, QWidget* parent = nullptr);
    TCadTipSv& Logica() { return *m_logica; }

    QLabel* Label1 = nullptr; // "Botão direito do mouse para excluir."
    QMenu* PopupMenu1 = nullptr;
    QAction* Excluirtipodeservio1 = nullptr; // "Excluir tipo de serviço"

public slots:
    void Excluirtipodeservio1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TFrmCadTipSv(TDMPrincipal& principal, std::unique_ptr<TCadTipSv> logica, QWidget* parent);
    std::unique_ptr<TCadTipSv> m_logica;
    bool m_mostrada = false;
};
