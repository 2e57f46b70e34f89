#pragma once
// The CF-e extract (TFrmDMSAT's ImpCFE), made only from the authorised CF-e the SAT returned
// (CM_XML_SAT) with the row's consumer number and key: 48 columns, the issuer, "Extrato" and its
// number, the consumer, the items with their adjustments, the totals, the payments, the taxes of
// Law 12.741, the SAT's serial, the date, the key in groups, its Code 128 set C and the QR code.
// The XML is read by plain text lookups: "a|b|c" is c inside the first b inside the first a.
#include <QString>

class TDMPrincipal;
class TFrmEscPos;
class QWidget;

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

// What an extract of a CF-e row prints from: its sale and cancellation XMLs, the consumer as
// stored and the 44 digits of its key.
struct TCfeImpresso {
    QString xml, canc, cpf, chave;
};
TCfeImpresso LeCfe(TDMPrincipal& principal, int iCodSAT);

// The cancellation section's key: the cancellation CF-e's Id (chCanc when it has none) without
// its "CFe".
QString ChaveCancelamento(const QString& sXmlCanc);
// The cancellation section's QR text: its key, date and time, total, consumer and signature.
QString GeraQRCodeCanc(const QString& sChave, const QString& sXmlCanc, const QString& sCpfCnpj);
// The 80-mm cancellation extract: the cancelled CF-e's header, total, key, bars and QR, then the
// cancellation's SAT, date, key, bars and QR; no items, payments or taxes.
void MontaEscPos80Canc(TFrmEscPos& escpos, const QString& sXml, const QString& sXmlCanc, const QString& sCpfCnpj,
                       const QString& sChave44);

// The extract of CF-e iCodSAT on the model ("BOB80" to the settings' roll printer, "TINTA" the
// A4 page: its preview in front of pai, or its PDF at sCaminhoPDF when bPDF); false for a model
// this build does not print and for a CF-e without its XML ("Sem o XML do CF-e."). A printer
// that cannot be reached is told.
bool ImpCFE(TDMPrincipal& principal, int iCodSAT, const QString& sModelo, bool bPDF = false, const QString& sCaminhoPDF = {},
            QWidget* pai = nullptr);

// The cancellation extract of a cancelled CF-e on the model, as ImpCFE: false without the sale
// XML ("Sem o XML do da CF-e.") or the cancellation XML ("Sem o XML do cancelamento da CF-e.").
bool ImpCancCFE(TDMPrincipal& principal, int iCodSAT, const QString& sModelo, bool bPDF = false, const QString& sCaminhoPDF = {},
                QWidget* pai = nullptr);

} // namespace ExtratoSAT
