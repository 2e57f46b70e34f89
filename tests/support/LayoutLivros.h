#pragma once
// The books' layout checks, written once as data in tests/fixtures/livros: every SPED record's
// field count in the layout of the period, each x990 equal to its block's lines, each 9900 equal
// to the lines of its code, 9999 equal to the file's lines. The faults found, one text each (none
// for a sound file). The period is the year of the lines' 0000 (DT_INI), else iAno: lines of a
// block alone name their year.
#include <QStringList>

QStringList FalhasLayoutSped(const QStringList& linhas, int iAno = 0);

// Every SINTEGRA line 126 characters, each field of its record at the manual's position with the
// characters of its kind, record 90's counts equal to the lines of each type and in all.
QStringList FalhasLayoutSintegra(const QStringList& linhas);
