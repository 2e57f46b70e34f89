#pragma once
// The schemas the NFS-e providers publish (the shared reference data beside the source tree, or
// the folder QUELLOX_SCHEMAS_NFSE names): what the tests and the loopback providers check the
// program's messages against, never the program's own copy of them. Empty when not found.
#include <QFileInfo>
#include <QString>

inline QString SchemasNFSePublicados()
{
    const QString doAmbiente = qEnvironmentVariable("QUELLOX_SCHEMAS_NFSE");
    if (!doAmbiente.isEmpty())
        return doAmbiente;
#ifdef QUELLOX_SOURCE_DIR
    const QString aoLado = QStringLiteral(QUELLOX_SOURCE_DIR "/../shared/data/nfse-schemas");
    if (QFileInfo::exists(aoLado))
        return aoLado;
#endif
    const QString compartilhado = QStringLiteral("/work/shared/data/nfse-schemas");
    return QFileInfo::exists(compartilhado) ? compartilhado : QString();
}
