#include "support/SimuladorTef.h"

#include "platform/ProtocoloTef.h"

#include <QTcpSocket>

#include <stdexcept>

TSimuladorTef::TSimuladorTef(const QByteArray& sCenario)
{
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral(QUELLOX_TEFSIM),
                     {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--cenario"), QString::fromLatin1(sCenario)});
    if (!m_processo.waitForStarted(30000))
        throw std::runtime_error("quellox-tefsim did not start");
    // It says its port once it listens.
    while (!m_processo.canReadLine())
        if (!m_processo.waitForReadyRead(30000))
            throw std::runtime_error("quellox-tefsim did not listen");
    const QByteArray linha = m_processo.readLine().trimmed();
    if (!linha.startsWith("PORTA "))
        throw std::runtime_error("quellox-tefsim: " + linha.toStdString());
    m_porta = static_cast<quint16>(linha.mid(6).toUInt());
}

TSimuladorTef::~TSimuladorTef()
{
    m_processo.kill();
    m_processo.waitForFinished(30000);
}

QString TSimuladorTef::Endereco() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_porta);
}

QList<QByteArray> TSimuladorTef::controle(const QList<QByteArray>& pedido)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), m_porta);
    if (!s.waitForConnected(30000))
        throw std::runtime_error("quellox-tefsim does not answer");
    s.write(ProtocoloTef::Linha(pedido) + '\n');
    while (!s.canReadLine())
        if (!s.waitForReadyRead(30000))
            throw std::runtime_error("quellox-tefsim gave no answer");
    return ProtocoloTef::Campos(s.readLine());
}

void TSimuladorTef::Cenario(const QByteArray& sCenario)
{
    controle({"CENARIO", sCenario});
}

TSimuladorTef::TEstado TSimuladorTef::Consulta(const QByteArray& sCupom)
{
    const QList<QByteArray> r = controle({"CONSULTA", sCupom});
    return {r.value(1), r.value(2)};
}

QList<QByteArray> TSimuladorTef::Config()
{
    return controle({"CONFIG"}).mid(1);
}
