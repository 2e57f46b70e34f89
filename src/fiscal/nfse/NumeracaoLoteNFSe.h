#pragma once
// The batch numbers of the NFS-e engine's RPS. The first batch of a day has the day form, the
// date as DDMMYY read as an integer followed by "1" (14/12/2026 gives 1412261); each further one
// that day is the day's last plus one. That form meets itself a year on (the eleventh batch of
// 14/12/2026 is the first of 14/12/2027), and a city refuses a batch number used before: a number
// already taken (TAB_LOTE_NUM_ZV, or sent with an RPS) gives way to the largest number stored
// plus one. The day's row of TAB_LOTE_ZV is held by a conditional update while the number is
// chosen, so two stations taking numbers at once get different ones.
#include <QtGlobal>

class QDate;
class TDMPrincipal;

namespace NumeracaoLoteNFSe {

// The day form of the first batch of a date.
qint64 PrimeiroDoDia(const QDate& dia);

// The next batch number of the server date `dia`, TAKEN inside the caller's unit of work on the
// main database (which records it with the RPS): committed, it is used; rolled back, it is free
// again. -1 when no number can be had.
qint64 Gera(TDMPrincipal& dm, const QDate& dia);

} // namespace NumeracaoLoteNFSe
