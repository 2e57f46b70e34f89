#pragma once
// The customer's name on a counter sale or a sales quote kept in step with the customer register: "Atualizar nome
// do Cliente" (right 133) and the check made after the register was opened from the sale. The name
// is a copy taken when the customer was set, so a register change reaches the sale only here.
#include <QString>

#include <functional>

class TDMPrincipal;
class TVenda;

class TNomeClienteVenda {
public:
    TNomeClienteVenda(TDMPrincipal& principal, TVenda& venda) : m_p(principal), m_v(venda) {}

    // The window's "Salvar" of a sale in progress (false when it did not save).
    std::function<bool()> Salva;
    bool bSemPergunta = false; // the user already said Yes to the register's name question
    QString sCampoFoco;        // "EdtPesq" after No to the save question

    // Status check, save first, status check again, right 133, the question; then the register's
    // name with its log line. True when the name was written.
    bool Atualiza();
    // The register holds another name than the sale (false without a register row).
    bool NomeDiferente() const;

private:
    QString nomeNoCadastro(bool& bAchou) const;

    TDMPrincipal& m_p;
    TVenda& m_v;
};
