#pragma once
// The CF-e's texts: the sale XML the SAT takes (layouts "0.06" and "0.07") written from the rows
// of a draft, the reading of the authorised CF-e back into its row, and the number rules both
// share.
//
// The sale XML is one line without declaration. Every text in it has its accents folded ("á" →
// "a", "Ç" → "C" ...), "&" made "e", and what is left of "<", ">" and quotes escaped, so no text
// typed or stored changes the document's structure. Numbers go with "." and 2 or 4 decimals.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariantMap>

struct TCfgSAT;

namespace XmlSAT {

// What the sale XML reads besides the draft's rows.
struct TEmitente {
    QString sCnpj, sIE, sIM; // the company's, as stored (punctuation taken out here)
    QString sCnpjSoftwareHouse;
};

// The layout's number of a version text: "0.07" → 7; 6 when it is not a number.
int NumeroVersao(const QString& sVersao);
// "#0.00" / "#0.0000" with a point.
QString ValorParaNFSE(int iCasas, double dValor);
// Commas out, points as the decimal separator; 0 when it does not read.
double TrataValorNFSE(const QString& sValor);
// Accents folded and "&" as "e", as the device takes its texts.
QString Dobra(const QString& sTexto);

// The sale XML of a draft: its TAB_SAT_CFE row, its TAB_ITEM_SAT rows in order and its
// TAB_PGT_SAT rows, by their column names.
QString GeraXmlSAT(const QVariantMap& cfe, const QList<QVariantMap>& itens, const QList<QVariantMap>& pagamentos,
                   const TCfgSAT& cfg, const TEmitente& emitente);

// The text of the first element written without attributes ("<nCFe>"), empty when missing.
QString DevolveValorNode(const QString& sNode, const QString& sXml);

// What the authorised CF-e gives its row, by column name (only the fields it carries).
// False with sErro when a date or time does not read; nothing is given then.
bool LerDadosXMLSAT(const QString& sXml, QVariantMap& campos, QString& sErro);

// "20170131" "143005" as the extract writes them: "31/01/201714:30:05".
QString DataHoraExtrato(const QString& sData, const QString& sHora);

} // namespace XmlSAT
