#pragma once
// The system's texts stand in the sources as UTF-8 literals, accents included; s("Atenção") is
// the QString of one. One definition for every file, so that files compiled together agree.
#include <QString>

inline QString s(const char* t) { return QString::fromUtf8(t); }
