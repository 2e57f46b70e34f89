#pragma once
// What the shared module's receipt lines (DMPrincipalRecibos.cpp) need of an open text printer:
// a text placed at a column, written, and the line ended. The raw printer of the frames
// (ui/PrintGNRDialog.h, TPrintGNRDialog) is one.
#include <QString>

class IImpressoraTexto {
public:
    virtual ~IImpressoraTexto() = default;
    virtual void AddString(const QString& sTexto, int iColuna) = 0;
    virtual void WriteStr() = 0;
    virtual void CR() = 0;
    virtual void LF() = 0;
};
