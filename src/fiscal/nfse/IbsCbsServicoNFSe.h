#pragma once
// The IBS/CBS of the shop's services for the national NFS-e, in one place: the situation code, the
// classification and the rates a note carries. The rates are the year's of the tax set-up every
// fiscal document reads (taxes/IbsCbs: IBS of the state and of the municipality, and the CBS the
// shop typed in "Alíquotas IBS/CBS"; the NFS-e settings' CBS serves a year whose CBS was not typed
// there). The class comes from the installation's settings (NFSe/Nacional/cClassTrib, by default
// 000001, the ordinary taxation), its CST from the shipped table of classes, and the operation's
// indicator from NFSe/Nacional/cIndOp (by default 100301).
#include "dfe/nfse/NFSeNacional.h"

#include <QDate>
#include <QSqlDatabase>

struct TConfigNFSeZv;

namespace IbsCbsServicoNFSe {

zvnfs::Nacional::TIbsCbs DoServico(const QSqlDatabase& db, const TConfigNFSeZv& cfg, const QDate& dCompet);

} // namespace IbsCbsServicoNFSe
