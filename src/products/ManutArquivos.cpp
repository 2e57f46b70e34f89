#include "products/ManutArquivos.h"

#include "core/Instalacao.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

int TManutArquivos::ApagaPorMascara(const QString& sPasta, const QStringList& mascaras)
{
    const QDir pasta(Instalacao::Arquivo(sPasta));
    if (!pasta.exists())
        return 0;
    int n = 0;
    for (const QString& mascara : mascaras) {
        for (const QString& nome : pasta.entryList({mascara}, QDir::Files)) {
            if (!QFile::remove(pasta.filePath(nome)))
                throw std::runtime_error(("Não foi possível apagar o arquivo " + pasta.filePath(nome) + ".").toStdString());
            ++n;
        }
    }
    return n;
}

int TManutArquivos::AtuNFSEINI(const Progresso& progresso)
{
    if (progresso)
        progresso(0, 1);
    const int n = ApagaPorMascara(QStringLiteral("NFSE"), {QStringLiteral("*.ini")});
    if (progresso)
        progresso(1, 1);
    return n;
}

int TManutArquivos::AtualizaRave(const Progresso& progresso)
{
    if (progresso)
        progresso(0, 1);
    const int n = ApagaPorMascara(QStringLiteral("RAVE"), {QStringLiteral("*.rav"), QStringLiteral("*.~ra")});
    if (progresso)
        progresso(1, 1);
    return n;
}
