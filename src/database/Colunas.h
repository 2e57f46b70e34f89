#pragma once
// What each column of the database holds, and whether a value fits it: the one place every post
// of the system asks before a value goes to the database (the record setters and save checks, the
// lines of the orders, the register frame, the value prompts, the number editors). A value the
// column cannot keep is refused with a notice that names the field before anything is posted. The
// QIBASE driver wrapped such a number (1e20 in a NUMERIC(18,2) became -92.233.720.368.547,76) and
// took "abc" as 0; the program's own driver refuses them, and the engine a long text or an emoji,
// but only after the fact and without saying which field: that refusal stays the last safety net.
//
// A table's columns are read from RDB$RELATION_FIELDS and RDB$FIELDS the first time a value of it
// is checked and kept per connection (and database file), so a check on every post costs a look-up.
// A column not found reads its table again once (a script may have added it meanwhile);
// Esquece drops what a connection learnt, for a schema change that altered a column.
//
// The rules, by kind of column:
//   SMALLINT, INTEGER, BIGINT   whole numbers within the 16, 32 or 64 bits kept; a fraction is
//                               refused, never rounded away;
//   NUMERIC/DECIMAL(p,s)        kept as an integer of 16, 32 or 64 bits scaled by 10^s: the value
//                               rounded to s decimals (a half away from zero, at 15 significant
//                               digits, as Texto::Arredonda) must fit that integer and p digits;
//                               with s = 0 only whole numbers;
//   DOUBLE PRECISION, FLOAT     finite (a FLOAT within its range);
//   CHAR, VARCHAR, text BLOB    at most the column's length in characters, and only characters
//                               Windows-1252 has: the databases are WIN1252 while the connections
//                               talk UTF-8, so the engine would refuse any other (an emoji);
//   any number column           a text is read as typed in the Brazilian form (Texto::LeNumero):
//                               "1.234,56" is 1234,56; "abc" is refused, never 0; NaN is refused.
// A null always fits: whether a field must be filled is the caller's own rule, for which Vazio
// counts a text of blanks only as empty. Dates, times and binary values are not looked at.
//
// Beyond what a column keeps, a field may have a rule of the system (TRegra): a limit or a
// quantity is never negative, a name holds no control characters (a NUL or a tab pasted into it
// would print and search wrong), a birth date is neither in the future nor absurdly old. A caller
// names the rule with the value (TValor::regra, the rules of VerificaRegistro) or asks Confere.
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class IMensagens;
class QSqlRecord;

namespace Colunas {

enum class TTipo { Inteiro, Decimal, Flutuante, Texto, Data, Hora, DataHora, Binario, Logico, Outro };

struct TColuna {
    QString sNome;
    TTipo tipo = TTipo::Outro;
    int iBytes = 0;      // storage of whole numbers and decimals (2, 4, 8) and of FLOAT (4) or DOUBLE (8)
    int iPrecisao = 0;   // digits of a NUMERIC/DECIMAL; 0: only the storage limits
    int iEscala = 0;     // decimals of a NUMERIC/DECIMAL
    int iCaracteres = 0; // length of a CHAR/VARCHAR in characters; 0 for a text BLOB (no limit)
    bool bObrigatoria = false; // NOT NULL
    bool bWindows1252 = false; // a text of the WIN1252 character set

    bool Numero() const { return tipo == TTipo::Inteiro || tipo == TTipo::Decimal || tipo == TTipo::Flutuante; }
    // The largest and smallest values kept, as the integer stored (scaled by 10^iEscala).
    qint64 MaximoEscalado() const;
    qint64 MinimoEscalado() const;
};

// The system's money and quantity columns, NUMERIC(18,2): what the value prompts and the money
// editor check against when they are given no column of their own.
TColuna Dinheiro();

// The column of a table (names as the engine keeps them, in any case); none when the table has no
// such column or the catalogue could not be read.
std::optional<TColuna> Coluna(const QSqlDatabase& db, const QString& sTabela, const QString& sColuna);
// The length in characters of a text column, 0 when it is none or has no limit.
int Caracteres(const QSqlDatabase& db, const QString& sTabela, const QString& sColuna);
// Forgets the columns read through this connection.
void Esquece(const QSqlDatabase& db);

struct TResultado {
    bool bAceito = true;
    QVariant valor;    // the value as the column keeps it: a typed number read, rounded to its scale
    QString sColuna;   // the column refused
    QString sMensagem; // why, naming the field
};

// The system's rules on a field beyond its column (see the head of this file).
enum class TRegra {
    Nenhuma = 0,
    NaoNegativo, // a number, or a number typed as text, not below 0
    Nome,        // a text without control characters (U+0000 to U+001F, U+007F to U+009F)
    Nascimento,  // a date not after today and not more than kAnosNascimento years before it
};
constexpr int kAnosNascimento = 130;

// Whether the value fits the column; sCampo is the field's caption in the message (the column's
// name when empty).
TResultado Verifica(const TColuna& coluna, const QVariant& valor, const QString& sCampo = {});
// The same for a column of a table; a column the table does not have is not checked. A value that
// fits is then held to the rule (below), whose refusal names the column too.
TResultado Verifica(const QSqlDatabase& db, const QString& sTabela, const QString& sColuna, const QVariant& valor,
                    const QString& sCampo = {}, TRegra regra = TRegra::Nenhuma);

// Whether the value keeps the rule; sCampo is the field's caption in the message. Nascimento
// compares with hoje (the server's date, as the caller has it; the computer's when invalid). A
// null, an empty text and a value of another kind than the rule's pass.
TResultado Confere(TRegra regra, const QVariant& valor, const QString& sCampo, const QDate& hoje = {});

struct TValor {
    QString sColuna;
    QVariant valor;
    QString sCampo; // the caption; the column's name when empty
    TRegra regra = TRegra::Nenhuma; // checked once the value fits its column
};
// The first of the values (in the order given) that does not fit its column; accepted when all fit.
TResultado Verifica(const QSqlDatabase& db, const QString& sTabela, const QList<TValor>& valores);
// Every value of a record that is a column of the table: the columns of sPrimeiras first (what the
// user typed, so the first refusal names it), then the others in the record's order; captions and
// rules by column (upper case).
TResultado VerificaRegistro(const QSqlDatabase& db, const QString& sTabela, const QSqlRecord& registro,
                            const QHash<QString, QString>& rotulos = {}, const QStringList& sPrimeiras = {},
                            const QHash<QString, TRegra>& regras = {});

// Shows a refusal as a notice (IMensagens::Aviso under sTitulo); true when the value was accepted.
bool Avisa(IMensagens& msg, const TResultado& r, const QString& sTitulo = QStringLiteral("Aviso"));

// A record's setter: whether the value fits the column of the table, the notice shown under
// "Aviso" otherwise. A number typed as text is then replaced in valor by the number read ("1.234,56"
// becomes 1234,56); any other value stays as given.
bool Aceita(IMensagens& msg, const QSqlDatabase& db, const QString& sTabela, const QString& sColuna, QVariant& valor,
            const QString& sCampo = {}, TRegra regra = TRegra::Nenhuma);
// The same against the column looked up already (Coluna; none: unknown, it takes anything): a job
// that sets thousands of values of a few columns looks each up once.
bool Aceita(IMensagens& msg, const std::optional<TColuna>& coluna, const QString& sColuna, QVariant& valor,
            const QString& sCampo = {}, TRegra regra = TRegra::Nenhuma);

// Null, or a text of blanks only: what a required field may not be.
bool Vazio(const QVariant& valor);

// v x 10^iEscala as the whole number a NUMERIC(p, iEscala) keeps of it: read at 15 significant
// digits with the half away from zero, money's rule (core/Dinheiro.h) at any scale, so what is
// stored is what Verifica checked. False when it is not finite or does not fit 64 bits.
bool Escalado(double v, int iEscala, qint64& r);

} // namespace Colunas
