#pragma once
// The bank slips' numbers and remittance names that need the database: the our-number drawn from
// its generator and checked against the stored slips, and a remittance file name on the server's
// date. Their layout (widths, patterns) is layouts/cnab's.
#include <QString>

class TDMPrincipal;

namespace NumeracaoBoleto {

// The our-number of a new bank slip of the bank ("341" when blank): the next value of GEN_NOS_NUM
// zero-padded to the bank's width, past any value a stored slip (TAB_PGT_VND or TAB_PGT_DPL of
// kind "BLT") already carries. Throws TErroBanco when the generator fails.
QString GeraNossoNum(TDMPrincipal& principal, const QString& sBanco);
// The remittance file name of a pattern (Remessa::NomeDoArquivo) on the server's date.
QString NomeDaRemessa(TDMPrincipal& principal, const QString& sPadrao, int iNumRemessa);

} // namespace NumeracaoBoleto
