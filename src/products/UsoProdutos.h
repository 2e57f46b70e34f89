#pragma once
// How many products point at a catalogue row (maker, location, rate) through one of their
// columns. The product table may not exist in an older database yet: then no product uses it.
#include <QString>

class TDMPrincipal;

int ProdutosUsando(TDMPrincipal& principal, const QString& sColuna, int iChave);
