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
#include <QVariantMap>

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

// The five federal withholdings of an RPS of that day, at the settings' rates, on the value paid,
// by a taker that withholds; no PIS nor COFINS from their extinction (the calendar's
// piscofins.extintos), whatever rate the settings still hold.
struct TAliquotasRetidas {
    double pis = 0, cofins = 0, inss = 0, ir = 0, csll = 0;
};
struct TRetencoes {
    TCentavos pis, cofins, inss, ir, csll;
    TCentavos Soma() const { return pis + cofins + inss + ir + csll; }
};
TRetencoes Retencoes(TCentavos pago, const TAliquotasRetidas& a, bool bRetem, const QDate& dia);
// Writes them in an RPS row's CM_VAL_PIS, CM_VAL_COFINS, CM_VAL_INSS, CM_VAL_CSLL and its IR column.
void Escreve(QVariantMap& rps, const TRetencoes& r, const QString& sColunaIr = QStringLiteral("CM_VAL_IR"));
// The refusal of an RPS issued on a day PIS and COFINS no longer exist that still withholds them
// (prepared before their extinction, numbered and dated after it, or a value typed in); empty when
// it may go. The second reads them from an RPS row's CM_VAL_PIS and CM_VAL_COFINS.
QString RecusaPisCofinsExtintos(const QDate& dEmissao, TCentavos pis, TCentavos cofins);
QString RecusaPisCofinsExtintos(const QVariantMap& rps, const QDate& dia);
// The day an RPS's withholdings are of: its issue date once it has one, today's until then.
QDate DiaDoRps(TDMPrincipal& dm, const QVariant& dEmissao);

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
