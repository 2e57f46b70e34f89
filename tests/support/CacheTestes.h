#pragma once
// What the test programs of one build make once and share, kept in the build folder (a test PKI,
// a large generated file): made by one program while the others wait, in a folder of its own
// renamed into place whole, so that no program ever reads a half-made one.
#include <QString>

#include <functional>

// The folder `nome` of the build's cache, made by `faz` (into the empty folder it is given; it
// throws on failure) when no program of this build made it yet. The name must change with what
// `faz` makes.
QString PastaDaCompilacao(const QString& nome, const std::function<void(const QString& pasta)>& faz);

// The cache's own folder.
QString CacheDaCompilacao();

// A 2048-bit RSA key (PEM) copied to `destino`: one per name, made once per build. Each name is
// a role of its own: a CA and what it issues never share a key.
void ChaveRsaDaCompilacao(const QString& nome, const QString& destino);
