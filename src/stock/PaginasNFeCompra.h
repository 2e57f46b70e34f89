#pragma once
// The two reference pages of the windows that show a supplier's NF-e XML: "Dados da NF-e"
// (header, totals, freight) and "Remetente" (the sender), read-only.
#include "stock/NFeCompra.h"

class QTabWidget;

void MontaPaginasNFeCompra(QTabWidget* abas, const TNFeCompra& nfe);
