#pragma once
// The ICMS ST retained earlier on a product sold under CSOSN 500 (or a normal-regime line's ST):
//   base = V + V x IVA / 100
//   ST   = base x internal rate / 100 - V x own-operation rate / 100 (from the unrounded base)
//   the substitute's own ICMS = V x own-operation rate / 100
// each rounded with Texto::RoundTo2. Both are 0 unless all four inputs are above 0.
//
// The inputs are read as the user typed them (comma decimal mark, "12.34" is no number); the first
// that is not a number is named in iCampoInvalido with its notice, and the results stay 0.
#include "core/Dinheiro.h"

#include <QString>

struct TEntradaCSOSN500 {
    QString sValorProd;
    QString sIVA;
    QString sAliqInterna;
    QString sAliqPropria;
};

struct TResultadoCSOSN500 {
    TCentavos Base;
    TCentavos ST;
    // The rest of the layout's group, of the same figures: the rate the final consumer bore (the
    // internal rate, pST) and the substitute's own ICMS (V x own-operation rate / 100). 0 with
    // the results.
    double dAliquota = 0;
    TCentavos Substituto;
    // -1 when every input is a number; otherwise 0..3, the first field in order that is not.
    int iCampoInvalido = -1;
    QString sMensagem;
    bool Valido() const { return iCampoInvalido < 0; }
};

TResultadoCSOSN500 CalculaCSOSN500(const TEntradaCSOSN500& entrada);
