#pragma once
// The program's looks: the widget styles this Qt offers, and "WINDOWS", the desktop's own style
// (the one the program started with). A stored name this Qt lacks (an older skin) changes nothing.
#include <QString>
#include <QStringList>

namespace Estilos {

inline const QString kNativo = QStringLiteral("WINDOWS");

// kNativo first, then the styles of this Qt.
QStringList Disponiveis();
// Applies the style to the whole application; false when the name is none of Disponiveis().
bool Aplica(const QString& sNome);

} // namespace Estilos
