#pragma once
// The document's totals from its lines, and a header value spread over the lines.
#include "core/Dinheiro.h"

#include <QString>

class TPrepNFe;

class TTotaisNFe {
public:
    explicit TTotaisNFe(TPrepNFe& prep) : m_prep(prep) {}

    // The header's totals from the lines (NF-e or NFC-e by the document's model), saved.
    void CalcTotaisNFE();
    // vValor over the lines' column sColuna in proportion to their values; false (with a message)
    // when refused, no line changed.
    bool DistribuiValor(const QString& sColuna, TCentavos vValor);
    // dValor cut after iDec + 1 decimals, then rounded at iDec, a half to the even neighbour.
    static double Arredondar(int iDec, double dValor);

private:
    TPrepNFe& m_prep;
};
