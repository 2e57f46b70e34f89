#pragma once
// The schema files the NF-e validation needs, shipped inside the program and put in the
// installation's Schemas folder when they are missing there.
#include <QString>

class IMensagens;

// True when files are missing and could not be put in place (the caller's notice follows).
// The folder is the one the fiscal engine reads its schemas from (the program's "Schemas").
bool PastaSchemas(IMensagens& msg);
// The same for a given folder. Files already there are left as they are (a newer schema put in
// by hand stays), but for an unchanged copy of the package shipped before, which the current one
// replaces; with bSobrepoe every shipped schema is written over the one there (the repair's
// refresh). Each is written whole or not at all, and other files stay.
bool PastaSchemas(IMensagens& msg, const QString& sPasta, bool bSobrepoe = false);
// The names of the shipped schema files.
QStringList SchemasNFe();
// Those of them not in the folder (the program's "Schemas" when none is given), for the notice
// that tells which could not be put in place.
QStringList SchemasEmFalta(const QString& sPasta = QString());
