#pragma once
// The pick lists that add a customer's waiting documents to an invoice being prepared: the orders,
// deductibles and counter sales sent to the cash ("CAIXA") or kept in the portfolio ("CARTEIRA").
// Each marked document is claimed and made an item of the invoice through TFatura, in one unit of
// work; one another station took after the list was read is told and left out.
#include "invoicing/Fatura.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

class TDMPrincipal;

struct TEnviado {
    TDocumentoFatura doc; // kind, key, value (cents), number
    QDate data;
    QString sComplemento;
};

class TEnviados {
public:
    TEnviados(TDMPrincipal& principal, bool bCarteira);

    const bool bCarteira;
    QList<TEnviado> Linhas;
    QString sCliente, sCnpj; // the customer's name and CPF/CNPJ

    // The customer's documents in the list's status, kind by kind.
    void Abre(int iCodCli);
    // "Total em carteira R$:": the orders' and sales' totals, replaced by the sum that takes an
    // insured order by its deductible when that one is above 0. Cents.
    TCentavos TotalCarteira(int iCodCli) const;
    TCentavos TotalMarcado(const QSet<int>& marcados) const;
    // "Incluir marcados" / "Adicionar marcados na Fatura": the notices and the question, then the
    // marked rows added to the invoice. True when the window closes with OK.
    bool Adiciona(int iCodFatura, const QSet<int>& marcados);
    // A document's key for the portfolio's receipt (RecebeCarteira::Cria): "TIPO;CODPK".
    static QString Chave(const TDocumentoFatura& d);
    // "Receber marcados": the marked rows' keys; empty, with the notice, when none is marked.
    QStringList Escolhe(const QSet<int>& marcados) const;

private:
    TDMPrincipal& m_p;
};
