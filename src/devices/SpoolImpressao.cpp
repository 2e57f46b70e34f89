#include "devices/SpoolImpressao.h"

#include "core/Codificacao.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <atomic>

namespace SpoolImpressao {

namespace {
std::atomic<int> contadorSpoolImpressao{0};
}

QString Pasta(const QString& sCaminhoRede)
{
    QString sPasta = sCaminhoRede.trimmed();
    sPasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (sPasta.size() > 1 && sPasta.endsWith(QLatin1Char('/')))
        sPasta.chop(1);
    return QDir::cleanPath(sPasta);
}

QStringList Linhas(const QString& sBloco, bool bResto)
{
    QStringList linhas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < sBloco.size(); ++i) {
        if (sBloco.at(i) != QLatin1Char('\n'))
            continue;
        QString sLinha = sBloco.mid(inicio, i - inicio);
        if (sLinha.endsWith(QLatin1Char('\r')))
            sLinha.chop(1);
        linhas << sLinha;
        inicio = i + 1;
    }
    const QString sResto = sBloco.mid(inicio);
    if (bResto && !sResto.trimmed().isEmpty())
        linhas << sResto;
    return linhas;
}

QString NomeArquivo(const QDateTime& quando, int iContador)
{
    return quando.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QLatin1Char('-')
           + QStringLiteral("%1").arg(iContador % 10000, 4, 10, QLatin1Char('0')) + QStringLiteral(".txt");
}

QString Grava(const QString& sPasta, const QStringList& linhas, const QDateTime& quando)
{
    const QString sImprimir = QDir(sPasta).filePath(QStringLiteral("Imprimir"));
    // The folder is the printing program's: a share that is not mounted must not become a local
    // folder where receipts would wait for nobody.
    if (!QFileInfo(sImprimir).isDir())
        throw TErroImpressora(s("A pasta de impressão em rede \"%1\" não está acessível. Verifique a rede e o "
                                "compartilhamento e imprima novamente.")
                                  .arg(QDir::toNativeSeparators(sImprimir)));
    QByteArray bytes;
    for (const QString& sLinha : linhas)
        bytes += Codificacao::ParaWindows1252(sLinha) + QByteArrayLiteral("\r\n");

    QTemporaryFile temp(QDir(sImprimir).filePath(QStringLiteral(".quellox-XXXXXX.tmp")));
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush())
        throw TErroImpressora(s("Não foi possível gravar a impressão na pasta de rede \"%1\".")
                                  .arg(QDir::toNativeSeparators(sImprimir)));
    temp.close();
    // Another station may have taken the name in the meantime: the next counter is tried.
    for (int tentativa = 0; tentativa < 10000; ++tentativa) {
        const QString sDestino = QDir(sImprimir).filePath(NomeArquivo(quando, contadorSpoolImpressao.fetch_add(1)));
        // QFile::rename never replaces an existing file.
        if (QFile::rename(temp.fileName(), sDestino)) {
            temp.setAutoRemove(false);
            return sDestino;
        }
        if (!QFileInfo::exists(temp.fileName()))
            break;
    }
    throw TErroImpressora(s("Não foi possível gravar a impressão na pasta de rede \"%1\".")
                              .arg(QDir::toNativeSeparators(sImprimir)));
}

} // namespace SpoolImpressao
