#include "support/XmlFerramentas.h"

#include "support/PkiFiscal.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The tool's output when it refused, "" when it agreed.
QString ferramenta(const QString& programa, QStringList args, const QByteArray& xml)
{
    QTemporaryDir pasta;
    const QString arq = pasta.filePath(QStringLiteral("documento.xml"));
    QFile f(arq);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
        return QStringLiteral("sem arquivo temporario");
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args << arq);
    if (!p.waitForFinished(60000))
        return programa + QStringLiteral(" nao terminou");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    return QString::fromUtf8(p.readAll());
}

} // namespace

QString XmllintDiz(const QByteArray& xml, const QString& sSchema)
{
    QStringList a{QStringLiteral("--noout")};
    if (!sSchema.isEmpty())
        a << QStringLiteral("--schema") << sSchema;
    return ferramenta(QStringLiteral("xmllint"), a, xml);
}

QString Xmlsec1Diz(const QByteArray& xml, const QStringList& elementosAssinados, const QString& sAtributoId)
{
    const int total = static_cast<int>(xml.count(":Signature ") + xml.count("<Signature "));
    if (total == 0)
        return QStringLiteral("sem assinatura");
    QString r;
    for (int n = 1; n <= total; ++n) {
        QStringList a{QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), PkiFiscal().caPem, QStringLiteral("--node-xpath"),
                      QStringLiteral("(//*[local-name()='Signature'])[%1]").arg(n)};
        for (const QString& e : elementosAssinados)
            a << QStringLiteral("--id-attr:%1").arg(sAtributoId) << e;
        r += ferramenta(QStringLiteral("xmlsec1"), a, xml);
    }
    return r;
}
