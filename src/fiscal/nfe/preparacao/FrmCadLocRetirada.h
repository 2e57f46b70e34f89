#pragma once
// "CADASTRO DE LOCAIS DE RETIRADA": the pick-up places, on the form of the delivery places
// (FrmCadLocEntrega.h), with its properties iCod and sUf; a pick-up place belongs to no party.
#include "fiscal/nfe/preparacao/FrmCadLocEntrega.h"

class TFrmCadLocRetirada : public TFrmCadLocalNFe {
    Q_OBJECT
public:
    explicit TFrmCadLocRetirada(TDMPrincipal& principal, QWidget* parent = nullptr);
};
