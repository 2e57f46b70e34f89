#pragma once
// A transfer of money from one of the company's bank or cash accounts to another: one row of
// TAB_TRANSF, the work of the window "TRANSFERÊNCIA" (TFrmTransf). The amount is no finance entry
// (balances and movements read TAB_TRANSF: out of the origin on the debit date, into the
// destination on the credit date). A bank fee is one settled expense entry of TAB_CONTAS against
// the origin account (kind 3, category 1 "TARIFAS BANCARIAS", means 8 "DÉBITO", the description
// of the transfer's kind, dated on the debit date), to which CM_COD_CONTA_TAXA points; it exists
// exactly while the transfer carries a fee.
//
// A save is one unit of work: the transfer row and its fee entry are written together or not at
// all, so a refused step leaves nothing and a save tried again posts once. Every save brings the
// fee entry in step with the transfer as stored (amount, origin account, debit date and the
// description of the kind), makes it again when it was removed elsewhere, and removes it when the
// fee is switched off. Deleting a transfer deletes its fee entry with it. Rows of a cash register
// ("SUP", "SGR", "TRC") are the cash register's: this window neither opens nor writes them.
// Amounts are kept in cents.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class TDMPrincipal;

class TTransferencia {
public:
    explicit TTransferencia(TDMPrincipal& principal);

    struct TDados {
        int iCodTransf = -1;  // -1 until the first save
        int iCodBcoOrig = -1; // "Banco/Conta origem:"
        int iCodBcoDest = -1; // "Banco/Conta destino:"
        QString sTipo;        // "TRANSF", "DOC", "TED" or "SAQUE"; empty until chosen
        TCentavos iValor;
        QDate datCad;         // "Cadastrada em:"
        QDate datDebito;      // "Débito:"
        QDate datCred;        // "Crédito:", none on a new transfer
        bool bComTaxa = false;
        TCentavos iTaxa;
        int iCodContaTaxa = -1;
        QString sHistorico;
    };
    TDados& Dados() { return m_dados; }
    const TDados& Dados() const { return m_dados; }
    bool Nova() const { return m_dados.iCodTransf < 1; }

    // The kinds the window offers, in order: the text shown and the code stored.
    static const QList<QPair<QString, QString>>& Tipos();
    // The description of a fee entry by the kind (DOC 1, TED 2, SAQUE 3, TRANSF 4, any other 1):
    // the rows the schema seeds as "TARIFA DOC", "TARIFA TED", "TARIFA SAQUE", "TARIFA TRANSFERENCIA".
    static int DescricaoDaTaxa(const QString& sTipo);

    struct TConta {
        int iCodigo;
        QString sNome;
    };
    // Every bank and cash account, by name: the two account lists. Throws TErroBanco.
    QList<TConta> Contas() const;

    // A new transfer: registered and debited on the server's date, no fee.
    void Novo();
    // Reads the transfer; false after a notice when it is gone or belongs to a cash register.
    bool Carrega(int iCodTransf);
    // "Com taxa" checked with a "DOC" or "TED": the origin account's fee of that kind, when it is
    // above 0, becomes the fee. True when it did.
    bool VerificaTaxa();

    // The controls a refusal sends the focus to.
    enum class TCampo { Nenhum, Origem, Destino, Credito, Tipo, Valor, Taxa, Historico };
    // "Salvar": the checks in order, the first that fails told under "Aviso" (CampoRecusado
    // names its control) with nothing written; then the row and its fee entry in one unit of work.
    // True when saved; a new transfer then has its key.
    bool Salva();
    TCampo CampoRecusado() const { return m_campo; }
    // "Excluir": a transfer never saved is dropped without a question (true). Otherwise, after
    // "Deseja excluir essa transferência?" answered Yes, the row and its fee entry go in one unit
    // of work (true); No changes nothing (false).
    bool Exclui();

private:
    bool recusa(const QString& texto, TCampo campo);
    // The fee entry of the stored row brought in step (made, adjusted or removed); the link
    // to keep in CM_COD_CONTA_TAXA.
    int acertaTaxa(int iCodContaTaxa);
    int criaTaxa();

    TDMPrincipal& m_p;
    TDados m_dados;
    TCampo m_campo = TCampo::Nenhum;
};
