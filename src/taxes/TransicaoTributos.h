#pragma once
// The taxes the consumption-tax reform ends or zeroes, by the day of the document, each read from
// the calendar of what is in force when (core/Calendario.h) under one rule name, so that the
// writers, the entries and the books ask one question and a moved date is a row of that table.
#include <QDate>
#include <QString>

namespace TransicaoTributos {

// The calendar's rule names.
inline const QString kPisCofinsExtintos = QStringLiteral("piscofins.extintos");
inline const QString kIpiZero = QStringLiteral("ipi.zero");
// The CST of the PIS and COFINS groups an NF-e still carries once they are extinguished, by the
// issuer's regime: regular (CRT 3) and Simples Nacional (CRT 1, 2 and 4).
inline const QString kPisCofinsCstRegular = QStringLiteral("piscofins.extintos.cst.regular");
inline const QString kPisCofinsCstSimples = QStringLiteral("piscofins.extintos.cst.simples");

// Whether the PIS/PASEP and the COFINS are extinguished on that day for that document ("NFe",
// "NFCe", "NFSe", "*"): no debit on a document issued, no credit on a purchase, none in the books.
bool PisCofinsExtintos(const QDate& dia, const QString& documento = QStringLiteral("*"));
// The PIS or COFINS rate (a withholding's too) to apply on that day: the one given while the
// contributions exist, 0 from their extinction.
double AliquotaPisCofins(double dAliquota, const QDate& dia, const QString& documento = QStringLiteral("*"));
// The last day with PIS and COFINS (the day before the calendar's extinction); invalid when the
// calendar names none.
QDate UltimoDiaPisCofins();
// What a document of a day the contributions are extinguished on still carries of the PIS or of
// the COFINS. The NF-e (model 55) carries both groups all the same, since the authority refuses an
// item without them (745 and 748: no exception by date), in the form without values: the CST of the
// calendar's row for the issuer's regime; where the row gives none, the line's own CST when it is
// of that form (a Simples issuer's 49 or 99 of before), else 08 (regular) or 99 (Simples). The NFC-e
// carries neither. The form without values: 04, 06, 07, 08 or 09 (group PISNT/COFINSNT, CST only)
// and 49, 98 or 99 (PISOutr/COFINSOutr at zero).
struct TContribuicaoExtinta {
    bool bExtinta = false; // false: the contribution exists that day and none of this applies
    QString sCst;          // the group's CST; empty: no group
    QString sErro;         // the calendar's row gives a CST of another form: what to tell
};
TContribuicaoExtinta ContribuicaoExtinta(const QDate& dia, const QString& documento, bool bSimples, const QString& sCstLinha);
// Whether a PIS or COFINS CST is of the form without values.
bool CstSemValores(const QString& sCst);

// Whether the IPI's rates are zero on that day (save for goods whose industrialisation is
// incentivised in the Zona Franca de Manaus).
bool IpiZero(const QDate& dia, const QString& documento = QStringLiteral("*"));

} // namespace TransicaoTributos
