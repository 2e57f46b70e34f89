#pragma once
// The shared module of a benchmark run, on the database of an installation folder.
#include "shell/DMPrincipal.h"

#include <QString>

#include <memory>

// ZAVOR_DIR set to the folder, the module made and connected (or the database created when the
// folder has none) and the schema scripts still pending run, so a kept database made by an older
// build is measured at the current schema; null when it could not connect or a script failed.
inline std::unique_ptr<TDMPrincipal> AbrePrincipal(const QString& pasta, IMensagens& msg)
{
    qputenv("ZAVOR_DIR", pasta.toLocal8Bit());
    auto dm = std::make_unique<TDMPrincipal>(msg);
    dm->AtualizaDatabase();
    if (dm->bProblemas || !dm->ExecutaScriptsPendentes())
        return nullptr;
    return dm;
}
