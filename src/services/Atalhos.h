#pragma once
// Function keys that press a window's buttons ("Novo" F6, "Salvar" F7 ...), only while the button
// is enabled, as its caption promises.
#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QShortcut>

inline void LigaAtalhos(QWidget* janela, const QList<QPair<Qt::Key, QPushButton*>>& teclas)
{
    for (const auto& [tecla, botao] : teclas) {
        auto* atalho = new QShortcut(QKeySequence(tecla), janela);
        QPushButton* b = botao;
        QObject::connect(atalho, &QShortcut::activated, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
}
