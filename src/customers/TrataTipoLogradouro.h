#pragma once
// The street-type table's register (TAB_TRAT_TIP_LGR): the leading word a postal-code answer puts
// before a street, and the abbreviation the addresses store, both in capitals; the word is unique
// and both are required. Rows are listed by abbreviation; there is no deletion.
#include "ui/Cadastro.h"

class TTrataTipoLogradouro : public TCadastro {
    Q_OBJECT
public:
    explicit TTrataTipoLogradouro(TDMPrincipal& principal, QObject* parent = nullptr);
};
