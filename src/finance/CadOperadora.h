#pragma once
// The card operators (TAB_CAD_OPE): a name (a to z in capitals, unique) and the account into
// which the operator pays, chosen by the account's name. A rename, once confirmed, reaches the
// copies of the name in cards and payments, and a new account the cards of the operator, in the
// unit of work of the save. "Transferir/Apagar Operadora" moves the operator's cards and payments
// to another operator and deletes it, all or nothing.
#include "finance/Cartoes.h"
#include "ui/Cadastro.h"

#include <QString>
#include <QStringList>

class TDMPrincipal;

class TCadOperadora : public ITransferencia {
public:
    explicit TCadOperadora(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

    // The operators, with the accounts' names offered.
    void Abre();
    const QStringList& Contas() const { return m_contas; }
    void ReleContas();

    // The move: false (with nothing done) on an empty list or a pending row the rules refuse.
    bool PodeTransferir() override;
    // The picker's text line for the current operator.
    QString TextoTransferencia() const override;
    // Moves every use of the current operator to iNova (cards: operator, name and account;
    // payments: operator and name), deletes it, logs "Transf Operadora" and tells so. False when
    // iNova is no other operator. One unit of work; a refused statement throws TErroBanco.
    bool Transfere(int iNova) override;

    QString sOpe;        // the name when the edit began
    int iCodBcoAnt = -1; // the account when the edit began

private:
    QString antesDeSalvar();
    void aposGravar();
    TDMPrincipal& m_p;
    TCadastro m_cad;
    QStringList m_contas;
    bool m_bRenomeou = false;
};
