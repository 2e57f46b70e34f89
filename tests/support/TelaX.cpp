#include "support/TelaX.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ends a program the display started, the window manager before the server it draws on.
void Para(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(10000);
    }
}

QString FaltaPrograma(const char* programa, const char* pacote)
{
    return QString::fromLatin1(programa) + QStringLiteral(" não instalado (pacote Debian ") + QString::fromLatin1(pacote)
         + QStringLiteral(", scripts/install-deps.sh)");
}

} // namespace

TTelaX::TTelaX(TGerente gerente) : m_xvfb(std::make_unique<QProcess>()), m_gerente(std::make_unique<QProcess>())
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_erro = FaltaPrograma("Xvfb", "xvfb");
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
    if (gerente == ComOpenbox)
        IniciaOpenbox();
}

void TTelaX::IniciaOpenbox()
{
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
        m_erro = FaltaPrograma("openbox", "openbox");
        return;
    }
    // The manager is seen up through xprop.
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        m_erro = FaltaPrograma("xprop", "x11-utils");
        return;
    }
    // Its settings, cache and session files in a home of its own, never the user's.
    m_casaGerente = std::make_unique<QTemporaryDir>();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), m_display);
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        ambiente.insert(QString::fromLatin1(var), m_casaGerente->path());
    m_gerente->setProcessEnvironment(ambiente);
    m_gerente->setProcessChannelMode(QProcess::MergedChannels);
    // On a loaded machine the manager may find the new display not yet open to it and end at
    // once: started again a moment later, a few times.
    QByteArray disse;
    for (int vez = 0; vez < 3; ++vez) {
        if (vez > 0)
            QTest::qWait(1000);
        m_gerente->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_gerente->waitForStarted(10000)) {
            m_erro = QStringLiteral("openbox não iniciou: ") + m_gerente->errorString();
            return;
        }
        // The manager is up once it names its check window on the root.
        if (QTest::qWaitFor([this] { return m_gerente->state() != QProcess::Running
                                            || !JanelasDaRaiz("_NET_SUPPORTING_WM_CHECK", m_display).isEmpty(); },
                            10000)
            && m_gerente->state() == QProcess::Running)
            return;
        disse += m_gerente->readAll();
        if (m_gerente->state() == QProcess::Running)
            break; // running but not managing: starting it again would not help
        m_gerente->waitForFinished(1000);
    }
    m_erro = QStringLiteral("openbox não passou a gerir a tela: ") + QString::fromLocal8Bit(disse);
}

TTelaX::~TTelaX()
{
    Para(*m_gerente);
    Para(*m_xvfb);
}

int TTelaX::RodaTestes(const QString& filtro, QString* saida, const QStringList& ambiente) const
{
    if (!Pronta())
        return -1;
    QProcess p;
    QProcessEnvironment ambienteFilho = QProcessEnvironment::systemEnvironment();
    ambienteFilho.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambienteFilho.insert(QStringLiteral("DISPLAY"), m_display);
    ambienteFilho.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const QString& var : ambiente) {
        const qsizetype igual = var.indexOf(QLatin1Char('='));
        ambienteFilho.insert(var.left(igual), igual < 0 ? QString() : var.mid(igual + 1));
    }
    p.setProcessEnvironment(ambienteFilho);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    const bool fim = p.waitForFinished(180000);
    if (!fim)
        p.kill();
    p.waitForFinished(10000);
    if (saida)
        *saida = QString::fromLocal8Bit(p.readAll());
    return fim && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool TTelaX::NaTelaX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QList<WId> TTelaX::JanelasDaRaiz(const char* propriedade, const QString& display)
{
    QProcess p;
    if (!display.isEmpty()) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(ambiente);
    }
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(propriedade)});
    p.waitForFinished(10000);
    const QString saida = QString::fromLatin1(p.readAllStandardOutput());
    QList<WId> r;
    const qsizetype i = saida.indexOf(QLatin1Char('#'));
    if (i < 0)
        return r;
    for (const QString& t : saida.mid(i + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const WId id = t.trimmed().toULongLong(&ok, 16);
        if (ok)
            r << id;
    }
    return r;
}
