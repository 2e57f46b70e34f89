#pragma once
// The authority's check of the consumption-tax reform's groups, as it makes it before deciding
// on an NF-e or NFC-e, on the dates of the calendar of what is in force (the shared table
// referencia/calendario/calendario.csv and an installation's amendment of it): from the first day
// of its rules ibscbs.grupo.exigido.regular (CRT 3, 2026-01-01) and .simples (the CRTs its value
// lists: 1 and 2, 2027-01-04; the MEI's note carries none) every item carries det/imposto/IBSCBS
// (1115); from the day of rule ibscbs.simples (NT 2026.005) the Simples Nacional's gTribSN where
// the issuer's CRT and tpRegimeIBSCBS call for it (1275), nowhere else (1276), its total
// (1277) the sum of the items' (1284), and the regular CBS of a CRT 2 without the regular
// IBS/CBS at zero (1037); the rates the law fixes for the day
// (rules ibscbs.aliquota.*, and the year's CBS the test gives or the public table's): in
// the test step (2026) IBS UF 0,10 % (1026), IBS Mun 0 % (1036), CBS 0,90 % (1037); in 2027 and
// 2028 IBS UF and IBS Mun 0,05 % (1027); a year's CBS other than its reference (1037); each
// item's vBC by the base rule (vProd + vFrete + vSeg + vOutro + vII - vDesc - vPIS - vCOFINS -
// vICMS - vICMSUFDest - vFCP - vFCPUFDest - vISSQN; without vPIS and vCOFINS from the calendar's
// piscofins.extintos, 2027-01-01), each value its base at the effective rate
// and vIBS their sum, within one cent; the totals the sums of the items and vNFTot = vNF + vIBS +
// vCBS.
#include "support/TestesIbsCbs.h"

#include <QByteArray>
#include <QDate>
#include <QMap>

namespace IbsCbsAutoridade {

struct TRegras {
    // The CBS of each year as the tests' world has it, in ten-thousandths of a percent; a year not
    // here is checked against the public table (referencia/reforma-tributaria/rates.csv: 2027 the
    // TCU's reference rate less 0,1 point, 11,2468 %). Publica(): the public table for every year.
    QMap<int, qint64> cbs{{2027, TestesIbsCbs::kCbs}, {2028, TestesIbsCbs::kCbs}};
    static TRegras Publica() { TRegras r; r.cbs.clear(); return r; }
};

struct Recusa {
    int cStat = 0; // 0: the groups hold
    QByteArray motivo;
};

Recusa Confere(const QByteArray& nfe, const TRegras& regras);

// The note as a program shaped by the rules before the reform writes it: every IBSCBS, IBSCBSTot
// and vNFTot taken out.
QByteArray SemGrupos(const QByteArray& nfe);

} // namespace IbsCbsAutoridade
