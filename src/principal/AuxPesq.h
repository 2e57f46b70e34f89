#pragma once
// The main window's quick search: for a typed text, how many records of each of the thirteen kinds
// of TAB_AUX_PESQ match (customers, plates, orders, budgets, fleet numbers, chassis, suppliers,
// products, phones, addresses), each kind's records when it is opened, and a customer's vehicles.
// "text+number" searches the addresses by street and house number. Every match is a substring
// match with the typed text as a bound value (no wildcard of its own); the counts are exact.
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace AuxPesq {

// The text and, after the first "+", the house number (trimmed; empty without "+").
struct TTermo {
    QString sTexto;
    QString sNumero;
};
TTermo Separa(const QString& sDigitado);

// The notice for a text that cannot be searched: empty, or shorter than two characters.
QString Recusa(const QString& sDigitado);

// One kind of the list, with its count.
struct TTipo {
    int iCodigo = 0;
    QString sDescricao; // CM_DES_CRI
    QString sTipo;      // CM_TIPO, trimmed
    int iQtd = 0;
    QString QtdReg() const { return sDescricao + QStringLiteral(" (") + QString::number(iQtd) + QLatin1Char(')'); }
};
// Counts every kind, in the table's order. The kinds of one table are counted in one pass over
// it, split into parts that run side by side on up to iConexoes connections of their own (1: all
// on db; on the embedded engine more than three do not count faster); the customers and the
// products over the texts the database keeps for the search (their searched columns joined), and
// over the suffix candidates of the text when one of its runs has at most iCandidatos suffix
// rows (for a common run the table's parts side by side are quicker than the candidates
// gathered; a negative iCandidatos always reads the whole tables).
inline constexpr int kConexoesPesquisa = 3;
inline constexpr int kCandidatosPesquisa = 2000;
QList<TTipo> CarregaPesq(const QSqlDatabase& db, const QString& sDigitado, int iConexoes = kConexoesPesquisa,
                         int iCandidatos = kCandidatosPesquisa);

// A record of a kind: the key handed on and its description.
struct TLinha {
    int iCodigo = 0; // CODIGO
    int iNumero = 0; // NUMERO
    QString sDescricao;
};
QList<TLinha> Linhas(const QSqlDatabase& db, const QString& sTipo, const QString& sDigitado);
// The customer's vehicles ("MODELO - placa: ABC1D23"), the owner's code as CODIGO.
QList<TLinha> Veiculos(const QSqlDatabase& db, int iCodCli);

// The kind the opener goes by: "CLI" for every customer kind, "FOR" for every supplier kind,
// "OS", "OC" (budgets) and "PROD" for the others.
QString Abertura(const QString& sTipo);

} // namespace AuxPesq
