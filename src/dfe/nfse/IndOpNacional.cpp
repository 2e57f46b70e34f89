#include "dfe/nfse/IndOpNacional.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"

#include <QFile>
#include <QRegularExpression>

namespace zvnfs::Nacional {

QStringList TabelaIndOp()
{
    QFile f(Instalacao::Arquivo(QLatin1String(kArquivoIndOp)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression seis(QStringLiteral("^[0-9]{6}$"));
    QStringList codigos;
    while (!f.atEnd()) {
        for (const QString& campo : QString::fromUtf8(f.readLine()).split(QRegularExpression(QStringLiteral("[;,\\t]")))) {
            const QString c = campo.trimmed().remove(QLatin1Char('"'));
            if (seis.match(c).hasMatch() && !codigos.contains(c)) {
                codigos << c;
                break;
            }
        }
    }
    return codigos;
}

QString RecusaIndOp(const QString& sCodigo) { return RecusaIndOp(sCodigo, TabelaIndOp()); }

QString RecusaIndOp(const QString& sCodigo, const QStringList& tabela)
{
    const QString c = sCodigo.trimmed();
    if (!QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(c).hasMatch())
        return s("O indicador de operação (cIndOp) \"%1\" deve ter 6 algarismos.").arg(c);
    if (!tabela.isEmpty() && !tabela.contains(c))
        return s("O indicador de operação (cIndOp) %1 não está na tabela de indicadores da NFS-e nacional (%2).")
            .arg(c, QLatin1String(kArquivoIndOp));
    return {};
}

QString RecusaNbs(const QString& sCodigo)
{
    const QString c = sCodigo.trimmed();
    if (!QRegularExpression(QStringLiteral("^[0-9]{9}$")).match(c).hasMatch())
        return s("O código NBS \"%1\" deve ter 9 algarismos.").arg(c);
    return {};
}

} // namespace zvnfs::Nacional
