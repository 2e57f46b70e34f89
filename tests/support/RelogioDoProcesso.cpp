#include "support/RelogioDoProcesso.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace RelogioDoProcesso {

namespace {

const char kBiblioteca[] = "/usr/lib/" QUELLOX_ARQUITETURA "/faketime/libfaketimeMT.so.1";

// The offset of this process's clock from the real one, as FAKETIME holds it ("+N" or "-N" seconds).
qint64 deslocamentoAtual()
{
    return qEnvironmentVariableIsSet("QUELLOX_RELOGIO") ? qgetenv("FAKETIME").toLongLong() : 0;
}

// The variables that put a new process on that clock.
QList<QPair<QByteArray, QByteArray>> ambiente(const QDateTime& instante)
{
    const qint64 real = QDateTime::currentSecsSinceEpoch() - deslocamentoAtual();
    const qint64 d = instante.toSecsSinceEpoch() - real;
    QByteArray preload = kBiblioteca;
    if (const QByteArray antes = qgetenv("LD_PRELOAD"); !antes.isEmpty() && !antes.contains("libfaketime"))
        preload += ':' + antes;
    return {{"LD_PRELOAD", preload},
            {"FAKETIME", (d < 0 ? QByteArray() : QByteArray("+")) + QByteArray::number(d)},
            {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
            {"QUELLOX_RELOGIO", "1"}};
}

} // namespace

bool ProgramaEm(const QDateTime& instante)
{
    if (qEnvironmentVariableIsSet("QUELLOX_RELOGIO") || !QFile::exists(QString::fromLatin1(kBiblioteca)))
        return true; // without the library its tests fail, saying the day they meet
    QFile linha(QStringLiteral("/proc/self/cmdline"));
    if (!linha.open(QIODevice::ReadOnly))
        return true;
    QByteArrayList partes = linha.readAll().split('\0');
    while (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    std::vector<char*> argv;
    for (QByteArray& p : partes)
        argv.push_back(p.data());
    argv.push_back(nullptr);
    for (const auto& [nome, valor] : ambiente(instante))
        qputenv(nome.constData(), valor);
    ::execv("/proc/self/exe", argv.data());
    return false;
}

bool TesteEm(const QDateTime& instante)
{
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QByteArray nome = QByteArray(t->test_suite_name()) + '.' + t->name();
    if (qgetenv("QUELLOX_RELOGIO_TESTE") == nome)
        return true;
    if (!QFile::exists(QString::fromLatin1(kBiblioteca))) {
        ADD_FAILURE() << "the test's clock needs libfaketime (" << kBiblioteca << ")";
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [n, v] : ambiente(instante))
        env.insert(QString::fromLatin1(n), QString::fromLatin1(v));
    env.insert(QStringLiteral("QUELLOX_RELOGIO_TESTE"), QString::fromLatin1(nome));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(nome)});
    const bool bFim = p.waitForFinished(-1);
    const QByteArray saida = p.readAll();
    EXPECT_TRUE(bFim && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && saida.contains("[  PASSED  ] 1 test"))
        << "on the clock of " << instante.toString(Qt::ISODate).toStdString() << ":\n"
        << saida.toStdString();
    return false;
}

} // namespace RelogioDoProcesso
