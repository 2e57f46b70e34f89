#pragma once
// Every XML signature in the bytes a provider received, checked where it travels: a Signature
// inline in the envelope is checked in the envelope as posted (its namespaces in scope), one in a
// message carried as escaped text in the document that text is. Both verifiers judge each one:
// the program's own (against the test CA) and the xmlsec1 command.
#include <QByteArray>
#include <QString>

// "" when every signature verifies; "sem assinatura" when the bytes carry none; else what failed.
QString AssinaturasPostadasDizem(const QByteArray& corpo, const QString& sAtributoId = QStringLiteral("Id"));
// The signatures found (inline and in escaped messages), for a test to check it saw them all.
int AssinaturasPostadas(const QByteArray& corpo, const QString& sAtributoId = QStringLiteral("Id"));
