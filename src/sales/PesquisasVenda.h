#pragma once
// What the seller and representative pickers list: the counter sellers still employed (found by
// name, nickname or CPF) and a customer's active representatives.
#include <QList>
#include <QString>

class TDMPrincipal;

namespace PesquisasVenda {

struct TLinha {
    int iCod = 0;
    QString sNome, sApelido, sCpf;
};

// Staff with no dismissal date and CM_VND_BAL "S", by name; a search text of more than one
// character (trimmed) must be contained, upper-cased as typed, in the name, nickname or CPF.
QList<TLinha> Vendedores(TDMPrincipal& principal, const QString& sTexto);
// The customer's representatives with CM_INA_TVO "N", in the table's order.
QList<TLinha> Representantes(TDMPrincipal& principal, int iCodCli);

} // namespace PesquisasVenda
