#pragma once
// A named control: the member and its objectName carry the same name, so tests find it.
#include <QString>

template <typename T, typename Pai>
T* cria(Pai* pai, const char* nome)
{
    auto* w = new T(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}
