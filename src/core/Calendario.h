#pragma once
// What is in force when: every rule that starts or ends on a date (a layout, a tax's rate, the end
// of a document) is a row of one table, read by the writers, the windows and the test authorities
// alike. The rows ship compiled in (referencia/calendario/calendario.csv); an installation's
// Calendario.csv in the installation folder replaces the shipped rows of each rule it names, so a
// shop follows an authority that moves a date without waiting for a release.
//
// A row: rule;document;from;until;environment;value;source. Dates yyyy-mm-dd, both days in force,
// an empty "until" open-ended. Where rows overlap, a row of the document itself wins over one of
// every document ("*"), a row of the environment over one of either, then the latest start.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Calendario {

// The calendar's environment for a document's tpAmb (1 production, 2 homologation): "P" or "H".
QString Ambiente(int tpAmb);

// The value in force of rule `regra` for document `documento` ("NFe", "NFCe", "NFSe", "SPED",
// "SAT", "*" for every document) on day `dia`, in environment `ambiente` ("P" production,
// "H" homologation / restricted production, empty: a row for either). Empty when none is in force.
QString Valor(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente = {});
// Whether a row of that rule is in force that day with a value other than empty or "0".
bool EmVigor(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente = {});
// The first day from which the rule has the given value (invalid when never), for messages and tests.
QDate Inicio(const QString& regra, const QString& documento, const QString& valor, const QString& ambiente = {});

// The source (act, technical note) of the row that gives Valor for that day; empty when none.
QString Fonte(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente = {});
// The act that source names first (its text up to the first ';', the details after it left out),
// as the messages that cite why a rule holds name it; empty when no row is in force.
QString Ato(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente = {});

// A row as read: its value, its days (dAte invalid: open-ended) and its source.
struct TVigencia {
    QString sValor, sFonte;
    QDate dDe, dAte;
};
// The row that gives Valor for that day; none when no row is in force.
std::optional<TVigencia> Vigencia(const QString& regra, const QString& documento, const QDate& dia,
                                  const QString& ambiente = {});
// Every row of the rule that serves the document and environment, by start.
QList<TVigencia> Vigencias(const QString& regra, const QString& documento, const QString& ambiente = {});

// The rows of the installation's file that were not taken, each as a Portuguese sentence naming
// its line; a rule with such a row keeps its shipped rows whole. Empty when the file is sound or
// missing. Each is also written once to Log.Txt.
QStringList Problemas();

} // namespace Calendario
