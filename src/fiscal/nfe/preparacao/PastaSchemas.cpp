#include "fiscal/nfe/preparacao/PastaSchemas.h"

#include "dfe/componente/Configuracoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

const QString kRecursosPastaSchemas = QStringLiteral(":/fiscal/nfe/preparacao/schemas");

// Written to a temporary file beside it and renamed at the end, so that a program stopped
// halfway leaves no truncated schema behind for the validation to choke on.
bool GravaPastaSchemas(const QString& sOrigem, const QString& sDestino)
{
    QFile origem(sOrigem);
    if (!origem.open(QIODevice::ReadOnly))
        return false;
    QSaveFile destino(sDestino);
    if (!destino.open(QIODevice::WriteOnly))
        return false;
    const QByteArray dados = origem.readAll();
    if (destino.write(dados) != dados.size()) {
        destino.cancelWriting();
        return false;
    }
    return destino.commit();
}

} // namespace

QStringList SchemasNFe()
{
    return QDir(kRecursosPastaSchemas).entryList(QDir::Files, QDir::Name);
}

bool PastaSchemas(IMensagens& msg)
{
    return PastaSchemas(msg, TArquivosConf::PastaPrograma() + QStringLiteral("Schemas"));
}

QStringList SchemasEmFalta(const QString& sPasta)
{
    const QDir pasta(sPasta.isEmpty() ? TArquivosConf::PastaPrograma() + QStringLiteral("Schemas") : sPasta);
    QStringList faltam;
    for (const QString& nome : SchemasNFe())
        if (!QFileInfo(pasta.filePath(nome)).isFile())
            faltam << nome;
    return faltam;
}

bool PastaSchemas(IMensagens&, const QString& sPasta)
{
    const QStringList nomes = SchemasNFe();
    if (nomes.isEmpty() || !QDir().mkpath(sPasta))
        return true;
    const QDir pasta(sPasta);
    bool bProblema = false;
    for (const QString& nome : nomes) {
        const QString destino = pasta.filePath(nome);
        if (QFileInfo(destino).isFile())
            continue;
        if (!GravaPastaSchemas(kRecursosPastaSchemas + QLatin1Char('/') + nome, destino))
            bProblema = true;
    }
    return bProblema;
}
