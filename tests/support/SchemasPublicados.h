#pragma once
// The schemas the NFS-e providers publish (the repository's reference data, referencia/nfse-schemas, or
// the folder QUELLOX_SCHEMAS_NFSE names): what the tests and the loopback providers check the
// program's messages against, never the program's own copy of them. Empty when not found.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline QString SchemasNFSePublicados()
{
    const QString doAmbiente = qEnvironmentVariable("QUELLOX_SCHEMAS_NFSE");
    if (!doAmbiente.isEmpty())
        return doAmbiente;
#ifdef QUELLOX_SOURCE_DIR
    const QString doRepositorio = QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfse-schemas");
    if (QFileInfo::exists(doRepositorio))
        return doRepositorio;
#endif
    return QString();
}

// A schema file of a family as its provider publishes it, from a copy of the family's published
// folder made in `copias`: the W3C signature schema its files import without shipping it
// (Pública's folder, among others) is taken into the copy from the ABRASF folder, so a schema
// processor can load it; the provider's rules stay untouched. Empty when the folder is not found.
inline QString SchemaPublicadoComAssinatura(const QString& copias, const QString& familia, const QString& arquivo)
{
    const QString pasta = SchemasNFSePublicados();
    const QDir publicados(pasta);
    if (pasta.isEmpty() || !QFileInfo::exists(publicados.filePath(familia)))
        return {};
    const QDir destino(copias + QLatin1Char('/') + familia);
    if (!destino.exists()) {
        QDir().mkpath(destino.path());
        QDirIterator it(publicados.filePath(familia), QDir::Files);
        while (it.hasNext()) {
            const QString origem = it.next();
            QFile::copy(origem, destino.filePath(it.fileName()));
        }
        const QString dsig = QStringLiteral("xmldsig-core-schema20020212.xsd");
        if (!destino.exists(dsig))
            QFile::copy(publicados.filePath(QStringLiteral("ABRASF/") + dsig), destino.filePath(dsig));
    }
    return destino.filePath(arquivo);
}
