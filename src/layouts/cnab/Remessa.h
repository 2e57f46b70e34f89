#pragma once
// What the remittance layouts fix without a database: the width of the our-number (nosso número)
// in each bank's records and the names of the remittance files.
#include <QString>

class QDate;

namespace Remessa {

// The digits of the our-number in the bank's layout ("341" when blank); "105" is the program's
// own code for Caixa's SIGCB portfolio, beside "104" for its SICOB one. 0 for a bank it does
// not know: the value is kept as it is.
int LarguraNossoNumero(const QString& sBanco);
// The value zero-padded to the bank's width, never cut.
QString NossoNumero(const QString& sBanco, qint64 valor);
// The number a slip was issued with, from the digits of the our-number a bank's return carries
// when the bank writes it otherwise: Sicredi writes the printed one, the year, the generation
// byte, the number's last five digits and the check digit ("262000013" for 00000001 in 2026).
// Empty when the bank writes the number as issued.
QString NossoNumeroEmitido(const QString& sBanco, const QString& sDigitos);
// The remittance file name of a pattern on a date: the first [NUM], [DIA], [MES], [MESSICRED]
// (Sicredi's month: 1-9, then O, N, D), [ANO] and [ANO4], in any case, replaced.
QString NomeDoArquivo(const QString& sPadrao, int iNumRemessa, const QDate& data);

} // namespace Remessa
