#pragma once
// What is in force when: every rule that starts or ends on a date (a layout, a tax's rate, the end
// of a document) is a row of one table, read by the writers, the windows and the test authorities
// alike. The rows ship compiled in (referencia/calendario/calendario.csv). An installation amends
// them with a Calendario.csv in its folder: each row of it amends the days it names for its
// document and environment, and every other day, document and environment keeps the shipped
// history. Every station of a shop reads the same amendments: each station's file is kept in the
// shop's database (IEmendas, set by the shared module), and every station reads them all.
//
// A row: rule;document;from;until;environment;value;source. Dates yyyy-mm-dd, both days in force,
// an empty "until" open-ended. An amendment in force on a day answers before any shipped row;
// within each of the two, where rows overlap, a row of the document itself wins over one of every
// document ("*"), a row of the environment over one of either, then the latest start.
//
// An amendment is taken only if the program can use it: a rule and a document the calendar knows,
// days that are days, and a value of the rule's kind (as its shipped values are: 0 or 1, a code of
// so many digits, a rate of 0 to 100 %, a list of UF, or one of the values the program knows). A
// rule with a row it cannot use takes none of that file's rows until it is corrected; its shipped
// rows stand. Each such row is told (Problemas) naming its file, line and reason.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IMensagens;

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
// The rule's history for the document and environment, by start: the amendments' rows and the
// shipped rows on the days no amendment of theirs names (cut around them).
QList<TVigencia> Vigencias(const QString& regra, const QString& documento, const QString& ambiente = {});

// The amendments that were not taken, each as a Portuguese sentence naming its file and line,
// and of two rows of one rule, document and environment with the same start, which one holds.
// Empty when the files are sound or missing. Each is also written once to Log.Txt.
QStringList Problemas();
// Those of the given rules and of rows whose rule the calendar does not know (it may be one of
// them misspelt): what the window that needs these rules tells. A name ending in '*' stands for
// every rule it begins ("nfe.cbenef.*").
QStringList Problemas(const QStringList& regras);
// What a window does as it opens: reads the shop's amendments again (Atualiza) and tells, in one
// notice, the rows of the given rules it cannot use, naming sOnde (what the rules are for:
// "a emissão de NF-e"). False when there was something to tell.
bool AvisaProblemas(IMensagens& msg, const QStringList& regras, const QString& sOnde);

// Where the shop's amendments are kept for all its stations (the shared module gives the
// database's): each station's Calendario.csv as that station last read it.
struct TEmenda {
    QString sEstacao, sArquivo; // the station and the path of its file there
    QByteArray texto;
};
class IEmendas {
public:
    virtual ~IEmendas() = default;
    // This station's name, as its amendment is kept.
    virtual QString Estacao() const = 0;
    // Every station's amendment, the one read last at the end; false with sErro when they could
    // not be read.
    virtual bool Le(QList<TEmenda>& emendas, QString& sErro) = 0;
    // Keeps this station's file (texto and sArquivo empty: it has none any more).
    virtual bool Guarda(const TEmenda& emenda, QString& sErro) = 0;
};
// nullptr: this computer's file alone (tests of the calendar, tools without a database).
void DefineEmendas(IEmendas* emendas);
// Hands this station's file to the shop's amendments when it changed or went, and reads every
// station's again: at the start and in the windows that need the rules. Without IEmendas, the
// file alone is read again.
void Atualiza();

// The shipped rows as the program holds them, for a shop to read (the installation holds no
// copy): written to Calendario-programa.csv in the installation folder when it differs.
QString EscreveCopiaDoPrograma();

// The shipped rows replaced by the given calendar text, for the tests of the calendar's own
// choices; empty: the program's own again.
void DefineCalendarioDoPrograma(const QByteArray& texto);

} // namespace Calendario
