#pragma once
// The quantity of a pick in the finders that hand back pick lists: typed before a "*" in the
// search text ("2*FILTRO"), or else asked in the quantity prompt (TFrmQtd).
#include <QString>

class TDMPrincipal;

enum class TQtdPesquisa {
    Informada, // sQtd holds the quantity, as typed
    Cancelada, // the prompt was cancelled: nothing to pick, silently
    Recusada   // a "*" without a quantity before it, or no quantity: refused with its notice
};
// A text before the "*" that is no number, or a negative one, is refused as the prompt refuses
// it ("Quantidade inválida."): the documents read the quantity back as a number, and a ":" or ";"
// in it would break the pick list.
TQtdPesquisa QtdDaPesquisa(TDMPrincipal& principal, const QString& sTextoPesquisa, QString& sQtd);
