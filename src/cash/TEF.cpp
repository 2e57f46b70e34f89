#include "cash/TEF.h"

#include "platform/CliSiTef.h"
#include "shell/DMPrincipal.h"

TFrmTEF::TFrmTEF(TDMPrincipal& principal) : m_p(principal) {}

TFrmTEF::~TFrmTEF() = default;
