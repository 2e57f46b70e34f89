#pragma once
// The bank and cash accounts (TAB_CAD_BCO) as the account register edits them: name (upper case,
// unique in any case of letters), type, the fees of a bank slip settled by hand, of a DOC and of a
// TED, and the opening balance with its date. The internal cash (code 1) is always saved as
// "CAIXA INTERNO" and never deleted. Each save keeps the account's opening-balance entry
// (TFrmQuerys1::LancaSaldoInicial) in the same unit of work as the row.
#include "finance/Cartoes.h"
#include "finance/ContasBancarias.h"
#include "ui/Cadastro.h"

#include <QList>
#include <QPair>
#include <QString>

class TDMPrincipal;

class TCadBcoConta : public ITransferencia {
public:
    explicit TCadBcoConta(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

    // The types offered: code and description, by description.
    const QList<QPair<int, QString>>& Tipos() const { return m_tipos; }
    void Abre();

    // "Apagar": the internal cash never; an opening balance other than 0 must be zeroed first (on
    // Yes it is, and saved, which removes its entry); an account that other rows use is kept (the
    // notice points at "Transferir e Apagar"); otherwise asked, then deleted. True when deleted.
    bool Apaga();

    // "Transferir e Apagar": the internal cash never; an opening balance other than 0 zeroed
    // first as "Apagar" asks; an account no row uses is deleted plainly instead; then the picker
    // without it, the confirmation and the move (TTransfereConta).
    bool PodeTransferir() override;
    QString TextoTransferencia() const override;
    bool Transfere(int iNova) override;
    ContasBancarias::TTransfereConta Transferencia;

private:
    bool zeraSaldo();
    QString antesDeSalvar();
    TDMPrincipal& m_p;
    TCadastro m_cad;
    QList<QPair<int, QString>> m_tipos;
};
