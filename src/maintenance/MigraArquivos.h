#pragma once
// The shipped tables and files an older program's database gets once, at the start that migrates
// it (the group "ARQUIVOS"): the CEST codes (when its table holds fewer than 1000 and a CEST.TXT is
// there to load), the NF-e and São Paulo NFS-e schemas written over the old copies in the
// program's folders, and the FGMAISS municipality codes (when an FGMAISS.TXT is there). Each step
// is the data-repair engine's job of the same name, one unit of work; a failed one is reported and
// left due for the next start.
#include "maintenance/PassoMigracao.h"

TPassosMigracao PassosMigracaoArquivos();
