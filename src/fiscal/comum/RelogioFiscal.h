#pragma once
// The shop's fiscal clock: the server's time as the shop's state shows it. Every fiscal date the
// program writes (a document's emission, its batch's, the books' "today") is read from it, so
// that a document, a voiding stamped by the authority and the month of the books agree whatever
// zone the computers run in.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

class TDMPrincipal;

namespace RelogioFiscal {

// The shop's state (its registration row), "" when there is none.
QString UFEmpresa(const QSqlDatabase& db);
// The server's instant on the fiscal clock, without an offset.
QDateTime Agora(TDMPrincipal& principal);
QDate Hoje(TDMPrincipal& principal);

} // namespace RelogioFiscal
