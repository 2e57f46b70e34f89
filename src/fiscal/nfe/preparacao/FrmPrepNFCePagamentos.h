#pragma once
// The payments declared in an NFC-e (TAB_PGTS_NFE with every column: form, card brand,
// authorisation, acquirer's CNPJ, integration), as the NFC-e window's "PAGAMENTOS" edits them:
// the NF-e's list without its due-date check (a cash sale has none), a payment above 0 each.
#include "fiscal/nfe/preparacao/ListasNFe.h"

class TPagamentosNFCe : public TListaNFe {
public:
    explicit TPagamentosNFCe(TPrepNFe& prep);

protected:
    QString recusa(const TCadastro& c) const override;
};
