#pragma once
// A command-line tool run by a test fixture (openssl, softhsm2-util, pkcs11-tool ...), waited for
// up to two minutes.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs programa with argumentos in pasta (empty: the current folder); returns its exit code, -1
// when it crashed or did not finish, and its output and errors together in saida.
int ExecutaPrograma(const QString& programa, const QStringList& argumentos, QByteArray* saida = nullptr,
                    const QString& pasta = {});
