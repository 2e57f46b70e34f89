#pragma once
// "CADASTRO DE BANCOS": the issuing banks by code in one column "Banco", with "Novo", "Salvar" and
// "Cancelar"; the grid's context menu deletes. Rules: TBco.
#include "finance/Bco.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QAction;
class QMenu;

class TFrmBco : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmBco(TDMPrincipal& principal, QWidget* parent = nullptr);

    QMenu* PopupMenu1 = nullptr;
    QAction* Excluirbanco1 = nullptr; // "Excluir banco"
    QPushButton* BtnInstrucoes = nullptr;

public slots:
    void Excluirbanco1Click();

private:
    TFrmBco(TDMPrincipal& principal, std::unique_ptr<TBco> logica, QWidget* parent);
    std::unique_ptr<TBco> m_logica;
};
