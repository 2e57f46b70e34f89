/*
 * MontaImpostosItem returns at once and leaves the item and the sums untouched.
 */
#include "fiscal/emissao/NovoModuloNFE.h"

void TFrmNovoModuloNFE::MontaImpostosItem(TDetCollectionItem&, const QSqlRecord&, TSomasInterNFe&) {}
