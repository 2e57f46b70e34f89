#pragma once
// The codes of a national DPS's service that the shop types in the registers: the operation
// indicator (cIndOp, six digits, where the service is supplied: LC 214 art. 11) and the NBS (nine
// digits, or the dotted form the official table prints, 1.1403.10.00). The indicator is checked
// against the table of indicators: the NFS-e rows of Anexo VII (v1.03.00, NT 009) shipped with the
// program, or the installation's IndOpNFSe.csv in its folder, which replaces it (the national
// portal's table saved as CSV, its code column named cIndOp or "código" in its header; a file
// without such a header: a line's first field of six digits).
#include <QList>
#include <QString>
#include <QStringList>

namespace zvnfs::Nacional {

inline constexpr const char* kArquivoIndOp = "IndOpNFSe.csv";

struct TIndOp {
    QString sCodigo, sTipo, sLocal;
};
// The table's rows, in order.
QList<TIndOp> Indicadores();
// The table's codes, in order.
QStringList TabelaIndOp();
// What the table offers a service of that LC 116 item ("14.01"): the indicators the correlation
// rows of a garage's items give it (a public transcription of Anexo VIII whose provenance is not
// complete: only the codes the table has), then 100301, the other services supplied to the
// taker's domicile. The table's rows of those codes.
QList<TIndOp> IndicadoresDoItem(const QString& sItemLc116);
// Why the indicator cannot go (a Portuguese sentence); empty when it can.
QString RecusaIndOp(const QString& sCodigo);
// The same against the table read once (TabelaIndOp) by a caller that checks several.
QString RecusaIndOp(const QString& sCodigo, const QStringList& tabela);
// The NBS's nine digits, from them or from the dotted form (1.1403.10.00); the text as typed when
// it is neither.
QString Nbs(const QString& sCodigo);
// Why the NBS cannot go; empty when it can (nine digits, not all zeros).
QString RecusaNbs(const QString& sCodigo);

} // namespace zvnfs::Nacional
