#pragma once
// One finding of a document's validation, as the "VALIDAÇÃO" grid shows it ("ABA", "CAMPO",
// "VALIDAÇÃO"): the preparation window's own checks and the emission module's schema and rule
// findings land in the same list, which the window then shows.
#include <QString>

#include <vector>

struct TLinhaValidacaoNFe {
    QString sAba, sCampo, sDescr;
};

using TGradeValidacaoNFe = std::vector<TLinhaValidacaoNFe>;
