#pragma once
// The grid register of a table whose rows can be deleted after their uses moved to another row
// (card operators, brands, cards): TFrmCadastroGrade with the move's window side.
#include "ui/FrmCadastro.h"

class ITransferencia;

class TFrmCadastroTransferivel : public TFrmCadastroGrade {
    Q_OBJECT
public:
    using TFrmCadastroGrade::TFrmCadastroGrade;

protected:
    // The move of the current row: the logic's checks, then the picker sClasse leaving the row
    // out (its property sPropriedade) with the logic's text line, and the move to the row it chose.
    void TransfereEApaga(ITransferencia& logica, const QString& sClasse, const char* sPropriedade);
};
