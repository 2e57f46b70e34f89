#include "support/TelaX.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

TTelaX::TTelaX() : m_xvfb(std::make_unique<QProcess>())
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_erro = QStringLiteral("Xvfb não instalado (pacote Debian xvfb, scripts/install-deps.sh)");
        return;
    }
    // The server writes the display number it took to the descriptor named: its output here.
    m_xvfb->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xvfb->waitForStarted(10000)) {
        m_erro = QStringLiteral("Xvfb não iniciou: ") + m_xvfb->errorString();
        return;
    }
    QByteArray lido;
    while (!lido.contains('\n') && m_xvfb->state() == QProcess::Running && m_xvfb->waitForReadyRead(10000))
        lido += m_xvfb->readAllStandardOutput();
    bool ok = false;
    const int n = lido.trimmed().toInt(&ok);
    if (!ok) {
        m_erro = QStringLiteral("Xvfb não disse o seu display: ") + QString::fromLocal8Bit(lido + m_xvfb->readAllStandardError());
        return;
    }
    m_display = QStringLiteral(":") + QString::number(n);
}

TTelaX::~TTelaX()
{
    if (m_xvfb->state() != QProcess::NotRunning) {
        m_xvfb->terminate();
        if (!m_xvfb->waitForFinished(10000)) {
            m_xvfb->kill();
            m_xvfb->waitForFinished(10000);
        }
    }
}

int TTelaX::RodaTestes(const QString& filtro, QString* saida) const
{
    if (!Pronta())
        return -1;
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("DISPLAY"), m_display);
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    const bool fim = p.waitForFinished(120000);
    if (!fim)
        p.kill();
    p.waitForFinished(10000);
    if (saida)
        *saida = QString::fromLocal8Bit(p.readAll());
    return fim && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool TTelaX::NaTelaX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
