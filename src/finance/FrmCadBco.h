#pragma once
// "CADASTRO DE BANCO/CONTA" (the older register): the accounts by code, "Banco/Conta" under its
// older name and the fee of a bank slip settled by hand, with "Novo", "Salvar" and "Cancelar"; the
// grid's context menu deletes. Rules: TCadBco.
#include "finance/CadBco.h"
#include "finance/FrmCadastroTransferivel.h"

#include <memory>

class QAction;
class QMenu;

class TFrmCadBco : public TFrmCadastroTransferivel {
    Q_OBJECT
public:
    explicit TFrmCadBco(TDMPrincipal& principal, QWidget* parent = nullptr);

    QMenu* PopupMenu1 = nullptr;
    QAction* Excluirbancoconta1 = nullptr;   // "Excluir banco/conta"
    QAction* Excluiretransferir1 = nullptr;  // "Excluir e transferir contas para outro banco/conta"
    QPushButton* BtnInstrucoes = nullptr;

public slots:
    void Excluirbancoconta1Click();
    void Excluiretransferir1Click();

private:
    TFrmCadBco(TDMPrincipal& principal, std::unique_ptr<TCadBco> logica, QWidget* parent);
    std::unique_ptr<TCadBco> m_logica;
};
