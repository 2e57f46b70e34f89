#pragma once
// The CF-e extract (TFrmDMSAT's ImpCFE), made only from the authorised CF-e the SAT returned
// (CM_XML_SAT) with the row's consumer number and key: 48 columns, the issuer, "Extrato" and its
// number, the consumer, the items with their adjustments, the totals, the payments, the taxes of
// Law 12.741, the SAT's serial, the date, the key in groups, its Code 128 set C and the QR code.
// The XML is read by plain text lookups: "a|b|c" is c inside the first b inside the first a.
#include <QString>

class TDMPrincipal;
class TFrmEscPos;

namespace ExtratoSAT {

QString DevolveValorNode(const QString& sCaminho, const QString& sXml);
// key|AAAAMMDDHHMMSS|total|consumer|signature.
QString GeraQRCode(const QString& sXml, const QString& sChave44, const QString& sCpfCnpj);
// Eleven groups of four joined by blanks.
QString FormatChave(const QString& sChave);
QString FormaDePagto(const QString& sCod);
// "12.50" → "12,50".
QString TrataValor(const QString& sValor);

// The 80-mm ESC/POS extract into the writer (its printer set by the caller).
void MontaEscPos80(TFrmEscPos& escpos, const QString& sXml, const QString& sCpfCnpj, const QString& sChave44);

// The extract of CF-e iCodSAT on the model ("BOB80" to the settings' roll printer); false for a
// model this build does not print and for a CF-e without its XML ("Sem o XML do CF-e."). A
// printer that cannot be reached is told.
bool ImpCFE(TDMPrincipal& principal, int iCodSAT, const QString& sModelo);

} // namespace ExtratoSAT
