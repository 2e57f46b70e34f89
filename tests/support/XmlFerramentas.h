#pragma once
// The outside tools' word on an XML text written by the program: xmllint against a schema (or
// only for well-formedness), and xmlsec1 on every enveloped signature against the test CA, the
// signed elements named by an id attribute of the given name.
#include <QByteArray>
#include <QString>
#include <QStringList>

// "" when the text validates.
QString XmllintDiz(const QByteArray& xml, const QString& sSchema = {});
// "" when every signature verifies; "sem assinatura" when there is none.
QString Xmlsec1Diz(const QByteArray& xml, const QStringList& elementosAssinados, const QString& sAtributoId = QStringLiteral("Id"));
