#include "support/ServidorFtp.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {
quint16 portaLivreFtp()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}
} // namespace

TServidorFtp::TServidorFtp(const QString& pasta)
    : porta(portaLivreFtp()), senha(QString::number(QRandomGenerator::global()->generate64(), 36))
{
    m_p.setProcessChannelMode(QProcess::MergedChannels);
    m_p.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
               QStringLiteral("-p"), QString::number(porta), QStringLiteral("-w"), QStringLiteral("-d"), pasta,
               QStringLiteral("-u"), usuario, QStringLiteral("-P"), senha});
    for (int i = 0; i < 100; ++i) {
        QTcpSocket t;
        t.connectToHost(QHostAddress::LocalHost, porta);
        if (t.waitForConnected(100)) {
            m_ouvindo = true;
            return;
        }
        QThread::msleep(50);
    }
}

TServidorFtp::~TServidorFtp()
{
    m_p.terminate();
    m_p.waitForFinished(5000);
}
