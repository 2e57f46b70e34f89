#pragma once
// The IBS/CBS group of the shop's services on the national NFS-e, in one place: the situation
// code, the classification and the operation's indicator. The DPS carries no rates: the national
// emitter computes the note's IBS and CBS from its own reference rates. The class comes from the
// installation's settings (NFSe/Nacional/cClassTrib, by default 000001, the ordinary taxation), its
// CST from the shipped table of classes, and the indicator from NFSe/Nacional/cIndOp (by default
// 100301).
#include "dfe/nfse/NFSeNacional.h"

#include <QSqlDatabase>

namespace IbsCbsServicoNFSe {

zvnfs::Nacional::TIbsCbs DoServico(const QSqlDatabase& db);

} // namespace IbsCbsServicoNFSe
