#pragma once
// The books' layout checks, written once as data in tests/fixtures/livros: every SPED record's
// field count, each x990 equal to its block's lines, each 9900 equal to the lines of its code,
// 9999 equal to the file's lines. The faults found, one text each (none for a sound file).
#include <QStringList>

QStringList FalhasLayoutSped(const QStringList& linhas);

// Every SINTEGRA line 126 characters, each field of its record at the manual's position with the
// characters of its kind, record 90's counts equal to the lines of each type and in all.
QStringList FalhasLayoutSintegra(const QStringList& linhas);
