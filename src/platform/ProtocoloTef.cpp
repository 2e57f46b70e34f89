#include "platform/ProtocoloTef.h"

namespace ProtocoloTef {

QByteArray Linha(const QList<QByteArray>& campos)
{
    QByteArray l;
    for (const QByteArray& c : campos) {
        if (!l.isEmpty())
            l += ' ';
        // An empty field still takes its place.
        l += c.isEmpty() ? QByteArray("%") : c.toPercentEncoding();
    }
    return l;
}

QList<QByteArray> Campos(const QByteArray& linha)
{
    QList<QByteArray> r;
    for (const QByteArray& c : linha.trimmed().split(' '))
        r << (c == "%" ? QByteArray() : QByteArray::fromPercentEncoding(c));
    if (r.size() == 1 && r.at(0).isEmpty())
        r.clear();
    return r;
}

bool Endereco(const QString& sEndereco, QString& sHost, quint16& iPorta)
{
    const QString t = sEndereco.trimmed();
    const int dois = t.lastIndexOf(QLatin1Char(':'));
    sHost = dois < 0 ? t : t.left(dois).trimmed();
    iPorta = kPortaPadrao;
    if (dois >= 0) {
        bool ok = false;
        const uint p = t.mid(dois + 1).trimmed().toUInt(&ok);
        if (!ok || p < 1 || p > 65535)
            return false;
        iPorta = static_cast<quint16>(p);
    }
    return !sHost.isEmpty();
}

} // namespace ProtocoloTef
