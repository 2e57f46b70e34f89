#include "fiscal/nfe/preparacao/PastaSchemas.h"

#include "core/Instalacao.h"
#include "dfe/componente/Configuracoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kRecursosPastaSchemas = QStringLiteral(":/fiscal/nfe/preparacao/schemas");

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

bool PastaSchemas(IMensagens&, const QString& sPasta, bool bSobrepoe)
{
    const QStringList nomes = SchemasNFe();
    if (nomes.isEmpty() || !QDir().mkpath(sPasta))
        return true;
    const QDir pasta(sPasta);
    bool bProblema = false;
    for (const QString& nome : nomes) {
        const QString destino = pasta.filePath(nome);
        if (!bSobrepoe && QFileInfo(destino).isFile())
            continue;
        // Whole or not at all: no truncated schema left behind for the validation to choke on.
        if (!Instalacao::CopiaInteiro(kRecursosPastaSchemas + QLatin1Char('/') + nome, destino))
            bProblema = true;
    }
    return bProblema;
}
