#pragma once
// What the program said during a benchmark's step, as one line, the record emptied for the next.
#include "ui/Mensagens.h"

#include <QString>
#include <QStringList>

// "caption: text / caption: text ...", empty when nothing was said.
inline QString Ditas(TMensagensRoteiro& msg)
{
    QStringList t;
    for (const auto& d : msg.ditas)
        t << d.titulo + QStringLiteral(": ") + d.texto;
    msg.ditas.clear();
    return t.join(QStringLiteral(" / "));
}
