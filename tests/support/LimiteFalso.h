#pragma once
// The customer receiving-limit window (TFrmBloqLimiteRecebCli), replaced for as long as the object
// lives: it counts its openings and releases the payment (its choice) or not.
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QDialog>
#include <QTimer>

class TLimiteFalso {
public:
    int aberturas = 0;
    bool libera = false;
    TLimiteFalso()
        : m_reg(s("TFrmBloqLimiteRecebCli"), [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
              auto* d = new QDialog(pai);
              QTimer::singleShot(0, d, [this, d] {
                  ++aberturas;
                  d->setProperty(Janelas::kPropriedadeEscolha, libera);
                  d->accept();
              });
              return d;
          })
    {
    }

private:
    Janelas::TRegistro m_reg;
};
