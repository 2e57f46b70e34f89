#pragma once
// "CADASTRO DE BANCO/CONTA": the bank and cash accounts in a grid "Banco/Conta", "Tipo de
// Banco/Conta", under "Tarifas" the fees "Boleto Baixa manual", "DOC" and "TED", and under "Saldo
// inicial" its "Data" and "Valor". Down below the last row adds one. "Apagar" and "Transferir e
// Apagar" act on the current account. Rules: TCadBcoConta.
#include "finance/CadBcoConta.h"
#include "finance/FrmCadastroTransferivel.h"

#include <memory>

class QPushButton;
class TDelegadoEscolhaGrade;

class TFrmCadBcoConta : public TFrmCadastroTransferivel {
    Q_OBJECT
public:
    explicit TFrmCadBcoConta(TDMPrincipal& principal, QWidget* parent = nullptr);
    TCadBcoConta& Logica() { return *m_logica; }

    QPushButton* BtnTransferir = nullptr; // "Transferir e Apagar"
    QPushButton* BtnInstrucoes = nullptr;

public slots:
    void BtnExcluirClick() override;
    void BtnTransferirClick();

private:
    TFrmCadBcoConta(TDMPrincipal& principal, std::unique_ptr<TCadBcoConta> logica, QWidget* parent);
    void ajustaTransferir();
    std::unique_ptr<TCadBcoConta> m_logica;
    TDelegadoEscolhaGrade* m_tipos = nullptr;
};
