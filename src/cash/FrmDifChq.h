#pragma once
// "DIFERENÇA DE CAIXA - CHEQUE": the card dialog for cheques; every missing cheque is a loss.
#include "cash/FrmDifCard.h"

class TFrmDifChq : public TFrmDifCard {
    Q_OBJECT
public:
    explicit TFrmDifChq(TDMPrincipal& principal, QWidget* parent = nullptr);
};
