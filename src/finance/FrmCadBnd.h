#pragma once
// "CADASTRO DE BANDEIRAS": the brands by code in a grid "Bandeira", "Bandeira NFC-e", "Cód.
// Credenciadora SAT" (chosen from the acquirers, code and name) and "CNPJ Credenciadora" (typed
// through its mask), with "Novo", "Salvar", "Cancelar" and "Fechar"; the grid's context menu
// deletes a brand or moves its uses to another. Rules: TCadBnd.
#include "finance/CadBnd.h"
#include "finance/FrmCadastroTransferivel.h"

#include <memory>

class QAction;
class QMenu;

class TFrmCadBnd : public TFrmCadastroTransferivel {
    Q_OBJECT
public:
    explicit TFrmCadBnd(TDMPrincipal& principal, QWidget* parent = nullptr);
    TCadBnd& Logica() { return *m_logica; }

    QPushButton* BtnInstrucoes = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Excluirbandeira1 = nullptr;  // "Excluir bandeira"
    QAction* Excluiretransferir1 = nullptr; // "Excluir e transferir pagamentos para outra bandeira"

public slots:
    void Excluirbandeira1Click();
    void Excluiretransferir1Click();

private:
    TFrmCadBnd(TDMPrincipal& principal, std::unique_ptr<TCadBnd> logica, QWidget* parent);
    std::unique_ptr<TCadBnd> m_logica;
};
