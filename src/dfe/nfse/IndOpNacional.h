#pragma once
// The codes of a national DPS's service that the shop types in the registers: the operation
// indicator (cIndOp, six digits, where the service is supplied: LC 214 art. 11) and the NBS (nine
// digits). The indicator is checked against the official table of indicators when the
// installation has it as IndOpNFSe.csv in its folder (the national portal's table saved as CSV: a
// line's field of six digits is its code); without it, the form alone.
#include <QString>
#include <QStringList>

namespace zvnfs::Nacional {

inline constexpr const char* kArquivoIndOp = "IndOpNFSe.csv";

// The installation table's codes, in order; empty when it has none.
QStringList TabelaIndOp();
// Why the indicator cannot go (a Portuguese sentence); empty when it can.
QString RecusaIndOp(const QString& sCodigo);
// The same against the table read once (TabelaIndOp) by a caller that checks several.
QString RecusaIndOp(const QString& sCodigo, const QStringList& tabela);
// Why the NBS cannot go; empty when it can (nine digits).
QString RecusaNbs(const QString& sCodigo);

} // namespace zvnfs::Nacional
