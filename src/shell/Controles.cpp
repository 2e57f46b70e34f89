/*
 * Binds keys to a window's buttons: each shortcut belongs to the window and clicks its button only
 * while that is enabled and visible.
 */
#include "shell/Controles.h"

#include <QAbstractButton>
#include <QShortcut>

void LigaTeclas(QWidget* janela, const QList<QPair<int, QAbstractButton*>>& teclas)
{
    for (const auto& [tecla, botao] : teclas) {
        auto* atalho = new QShortcut(QKeySequence(tecla), janela);
        QObject::connect(atalho, &QShortcut::activated, botao, [b = botao] {
            if (b->isEnabled() && b->isVisible())
                b->click();
        });
    }
}
