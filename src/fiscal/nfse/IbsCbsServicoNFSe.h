#pragma once
// The IBS/CBS of the shop's services for the national NFS-e, in one place: the situation code, the
// classification and the rates a note carries. Until the services' own tax set-up is there, they
// come from the installation's settings (NFSe/Nacional/CST, NFSe/Nacional/cClassTrib,
// NFSe/Nacional/cIndOp, NFSe/Nacional/AliquotaIBSUF, NFSe/Nacional/AliquotaIBSMun: by default
// 000, 000001, 100301 and the 2027 rates 0,05 % and 0,05 %) and the CBS rate the shop typed in the
// NFS-e settings window.
#include "dfe/nfse/NFSeNacional.h"

#include <QDate>

struct TConfigNFSeZv;

namespace IbsCbsServicoNFSe {

zvnfs::Nacional::TIbsCbs DoServico(const TConfigNFSeZv& cfg, const QDate& dCompet);

} // namespace IbsCbsServicoNFSe
