#pragma once
// What the send's tests and the emission benchmark share: a prepared NF-e as the preparation
// window leaves it before "Transmitir" (a header to the SP customer, product lines with their
// taxes, the number, the batch row "PR"), and the checks of a stored XML by the outside tools.
#include <QByteArray>
#include <QString>

class TDMPrincipal;

namespace EnvioNFeTeste {

struct TNotaPreparada {
    int iCodDanfe = 0;
    QString idLote; // CM_ID_LOTE as text
};

// A prepared NF-e of nItens product lines numbered nNF (0: without a number) with its batch row
// "PR". The company, settings and parties of FixturaNFe::Base must be there.
TNotaPreparada NotaPreparada(TDMPrincipal& dm, int nItens = 1, int nNF = 1);

// The stored XML's signature verified by xmlsec1 with the test CA (empty when it holds), and the
// XML validated by xmllint against the shipped schema named (empty when it passes).
QString ErroAssinatura(const QByteArray& xml);
QString ErroSchema(const QByteArray& xml, const QString& sSchema);

// The NFe element of a text (an NFe or an nfeProc), byte for byte.
QByteArray ElementoNFe(const QByteArray& xml);

} // namespace EnvioNFeTeste
