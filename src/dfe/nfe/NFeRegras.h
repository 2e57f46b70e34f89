#pragma once
// The tax authority's rejection rules that can be checked before an NF-e or NFC-e is sent, so the
// user sees every rule the document breaks at once instead of one rejection per attempt. The
// check reads the document and the engine's settings and never changes the document.
#include "dfe/nfe/NFe.h"

#include <QDateTime>
#include <QString>

// What the check needs besides the document: the web-service environment and state of the
// settings, the emission form in force, and the moment every date rule compares with (taken once
// by the caller, so all rules see the same now).
struct TContextoRegrasNFe {
    TpcnTipoAmbiente Ambiente = TpcnTipoAmbiente::taHomologacao;
    int UFCodigo = 0;
    TpcnTipoEmissao FormaEmissao = TpcnTipoEmissao::teNormal;
    QDateTime Agora{};
};

// Runs every rule (none stops the others). ErroRegrasdeNegocios is always set: empty when the
// document passes, else "Erro(s) nas Regras de negócios da nota: " + nNF + CR LF and one line
// (ended by CR LF) per failed rule, in the order of the rules. True when nothing failed.
bool ValidarRegrasdeNegociosNFe(const TNFe& nfe, const TContextoRegrasNFe& contexto,
                                QString& ErroRegrasdeNegocios);

// True when infNFe.ID is the concatenation of the header fields it is made of (state, year and
// month of emission, issuer, model, series, number, emission type and numeric code).
bool ValidarConcatChave(const TNFe& nfe);
