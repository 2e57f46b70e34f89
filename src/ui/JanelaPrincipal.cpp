#include "ui/JanelaPrincipal.h"

#include <QWidget>

IJanelaPrincipal* IJanelaPrincipal::Acima(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* j = dynamic_cast<IJanelaPrincipal*>(w))
            return j;
    return nullptr;
}
