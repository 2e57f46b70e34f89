#pragma once
// What the kit picker hands each item of a kit to: the document window that opened it (an order, a
// counter sale, a sales quote, a budget). Each operation reads its quantity text, gives its own
// notices, writes its line and brings the document's totals in line; true when a line was written.
// A document that takes no services (sales, quotes) says so and is never offered service items.
#include "core/Dinheiro.h"

#include <QString>

class IDestinoKit {
public:
    virtual ~IDestinoKit() = default;

    // A product only described (no catalogue key), at the kit's unit value.
    virtual bool IncluiItemKit(const QString& sQtd, const QString& sDescr, TCentavos valor) = 0;
    // A catalogue product; bAtuVal: the catalogue's current price instead of the kit's value.
    virtual bool IncluiItemKitCad(const QString& sQtd, int iCodEst, TCentavos valor, bool bAtuVal) = 0;
    // Services, for the documents that take them.
    virtual bool AceitaServicos() const { return false; }
    virtual bool IncluiItemKitSv(const QString&, const QString&, TCentavos) { return false; }
    virtual bool IncluiItemKitCadSv(const QString&, int, TCentavos, bool) { return false; }
};
