#pragma once
// The older register of the bank and cash accounts: the same rows of TAB_CAD_BCO under their older
// name (CM_DES_BCO, kept as typed, unique as stored) and the fee of a bank slip settled by hand,
// never below zero. The internal cash (code 1) is shown but never changed nor deleted.
#include "finance/Cartoes.h"
#include "finance/ContasBancarias.h"
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadBco : public ITransferencia {
public:
    explicit TCadBco(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

    // "Excluir banco/conta": none selected, the internal cash, and an account that other rows
    // use are refused with their notices; otherwise deleted at once. True when deleted.
    bool Exclui();

    // "Excluir e transferir contas para outro banco/conta": none selected and the internal cash
    // refused; then the picker without it and the move (TTransfereConta), with no question.
    bool PodeTransferir() override;
    QString TextoTransferencia() const override;
    bool Transfere(int iNova) override;
    ContasBancarias::TTransfereConta Transferencia;

private:
    QString antesDeSalvar();
    TDMPrincipal& m_p;
    TCadastro m_cad;
};
