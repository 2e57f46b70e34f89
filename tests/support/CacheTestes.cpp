#include "support/CacheTestes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

QString CacheDaCompilacao()
{
    return QStringLiteral(QUELLOX_TESTES_CACHE);
}

QString PastaDaCompilacao(const QString& nome, const std::function<void(const QString& pasta)>& faz)
{
    const QString base = CacheDaCompilacao();
    const QString final = base + QLatin1Char('/') + nome;
    if (QFile::exists(final))
        return final;
    if (!QDir().mkpath(base))
        throw std::runtime_error("cannot make " + base.toStdString());
    QTemporaryDir novo(base + QStringLiteral("/novo-XXXXXX"));
    if (!novo.isValid())
        throw std::runtime_error("cannot make a folder in " + base.toStdString());
    faz(novo.path());
    // rename() of a folder onto one that exists and holds files fails: the first one in stays.
    if (std::rename(QFile::encodeName(novo.path()).constData(), QFile::encodeName(final).constData()) == 0)
        novo.setAutoRemove(false);
    else if (!QFile::exists(final))
        throw std::runtime_error("cannot rename into " + final.toStdString());
    return final;
}
