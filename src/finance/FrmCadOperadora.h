#pragma once
// "CADASTRO DE OPERADORAS DE CARTÃO": the operators in a grid "Operadora" and "Banco/Conta Destino"
// (chosen from the accounts' names); Down below the last row adds one, and the grid's context menu
// moves an operator's uses to another and deletes it. "Cad. Banco/Conta" opens the account
// register and reads the accounts again. Rules: TCadOperadora.
#include "finance/CadOperadora.h"
#include "finance/FrmCadastroTransferivel.h"

#include <memory>

class QAction;
class QLabel;
class QMenu;
class TDelegadoEscolhaGrade;

class TFrmCadOperadora : public TFrmCadastroTransferivel {
    Q_OBJECT
public:
    explicit TFrmCadOperadora(TDMPrincipal& principal, QWidget* parent = nullptr);
    TCadOperadora& Logica() { return *m_logica; }

    QPushButton* BtnCadBcoConta = nullptr; // "Cad. Banco/Conta"
    QPushButton* BtnInstrucoes = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* TransferirApagar1 = nullptr; // "Transferir/Apagar Operadora"

public slots:
    void BtnCadBcoContaClick();
    void TransferirApagar1Click();

private:
    TFrmCadOperadora(TDMPrincipal& principal, std::unique_ptr<TCadOperadora> logica, QWidget* parent);
    void mostraContas();
    std::unique_ptr<TCadOperadora> m_logica;
    TDelegadoEscolhaGrade* m_contas = nullptr;
};
