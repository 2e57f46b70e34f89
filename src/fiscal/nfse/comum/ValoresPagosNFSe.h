#pragma once
// What an RPS is worth to its taker, one rule for every family's RPS and the national DPS: the
// services' discount of an order (their own and their share of the order's general discount, spread
// over parts and services by their values with Dinheiro::Rateio, none above what a group is worth
// after its own discount, as the NF-e of the order's parts takes its share), and the federal
// withholdings, due on the value paid and only from a taker the law makes withhold: a company
// registered in Brazil by its CNPJ (Lei 10.833/2003 art. 30 for CSLL, PIS and COFINS; the IRRF of
// RIR/2018 art. 714; the INSS of Lei 8.212/1991 art. 31 on contractors). A person (CPF) and a taker
// abroad withhold none.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

class TDMPrincipal;

namespace ValoresPagosNFSe {

TCentavos DescontoDosServicos(TCentavos pecas, TCentavos descPecas, TCentavos servicos, TCentavos descServicos, TCentavos geral);
// A registered taker: its document and state ("EX" abroad).
bool TomadorRetem(const QString& sDoc, const QString& sUF);
bool TomadorRetem(TDMPrincipal& dm, int iCodCli);
// The value paid: the services less the discounts given on the note.
TCentavos Pago(TCentavos servicos, TCentavos descIncond, TCentavos descCond);
// A withholding at that rate on the value paid; none where the taker does not withhold.
TCentavos Retencao(TCentavos pago, double pAliq, bool bRetem);

// The refusal of an RPS issued on a day PIS and COFINS no longer exist that still withholds them
// (prepared before their extinction, numbered and dated after it); empty when it may go.
QString RecusaPisCofinsExtintos(const QDate& dEmissao, TCentavos pis, TCentavos cofins);

// What a family's preparation is given of an order's services: a family whose RPS carries a
// discount gets the services and their discount; one whose RPS has no place for a discount gets
// what is paid (the services less their discount) and no discount, so that the note and its
// taxes are on what the taker pays.
struct TServicosPreparacao {
    TCentavos servicos;
    TCentavos desconto;
};
TServicosPreparacao ParaPreparacao(TCentavos servicos, TCentavos desconto, bool bLevaDesconto);

} // namespace ValoresPagosNFSe
