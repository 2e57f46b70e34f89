// The DANFE in portrait on A4, block by block, on the report object's primitives.
#include "fiscal/danfe/DANFeRave.h"

#include "fiscal/nfe/NFe.h"

void TDANFeRave::DesenharDANFERetrato()
{
}
