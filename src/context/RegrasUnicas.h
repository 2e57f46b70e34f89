#pragma once
// The rules that refuse a repeated value (a customer's name with the same document, a small
// register's description ...) are checked before the post, and kept by the database as well: a
// unique index on the rule's key column (the value itself, or a column of the normalised value
// that a trigger keeps, NULL where the rule does not apply), so two stations that both checked
// before either stored cannot both store. A refusal of such an index is no clash of new keys
// (PostaIncrementa must not draw another key for it): the writer answers with the rule's own
// message. The key columns of a rule over column C are named C_CHV.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TDMPrincipal;

namespace RegrasUnicas {
// The unique index an engine refusal names ("attempt to store duplicate value ... in unique
// index "X""), empty for any other error. A primary key's refusal names its constraint instead.
QString IndiceRecusado(const QString& textoDoErro);
QString IndiceRecusado(const QSqlError& erro);
// A refusal by the table's key (another station took the number first), the one case in which
// PostaIncrementa takes a new key and posts again.
bool ChaveRepetida(const QSqlError& erro);
// An INSERT under a new key from Incrementa, as TDMPrincipal::InsereIncrementa (the key bound to
// :CHAVE, the values to their names), for a table whose rules are held by unique indexes: only
// the key's own refusal draws another key; any other refusal ends it at once, its error in
// *recusa and its text in *erro. A key not above 0 is never stored (-1, *erro left empty).
// The key stored, or -1.
int InsereIncrementa(TDMPrincipal& principal, const QString& sTabela, const QString& sCampo, const QString& sql,
                     const QVariantMap& parametros, QString* erro = nullptr, QSqlError* recusa = nullptr);
// The columns of an index, in their order (empty when there is no such index).
QStringList ColunasDoIndice(QSqlDatabase db, const QString& sIndice);
// The column a rule over sColuna keeps its key in.
inline QString ColunaChave(const QString& sColuna) { return sColuna + QStringLiteral("_CHV"); }
} // namespace RegrasUnicas
