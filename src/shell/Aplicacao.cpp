#include "shell/Aplicacao.h"

#include "database/FbApi.h"
#include "shell/RegrasDeTela.h"

#include <QLibraryInfo>
#include <QThread>

#include <stdexcept>

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv)
{
    if (m_traducaoQt.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_traducaoQt);
    installEventFilter(new TRegrasDeTela(this));
}

TAplicacao::~TAplicacao()
{
    fb::EncerraMotor();
}

TAplicacao* TAplicacao::Instancia()
{
    return qobject_cast<TAplicacao*>(QCoreApplication::instance());
}

void TAplicacao::DefineManipulador(QObject* dono, Manipulador manipulador)
{
    m_dono = dono;
    m_manipulador = dono ? std::move(manipulador) : Manipulador();
}

bool TAplicacao::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
        trata(receptor, e);
    } catch (...) {
        trata(receptor, std::runtime_error("Erro desconhecido."));
    }
    return false;
}

void TAplicacao::trata(QObject* receptor, const std::exception& e)
{
    // The handler shows windows and uses the connections: it runs on the main thread only. An
    // error of another thread's event loop is passed over with its text.
    if (QThread::currentThread() != thread()) {
        const std::string texto = e.what();
        QMetaObject::invokeMethod(this, [this, texto] { trata(nullptr, std::runtime_error(texto)); }, Qt::QueuedConnection);
        return;
    }
    if (!m_dono || !m_manipulador) {
        qCritical("Quellox: %s", e.what());
        return;
    }
    try {
        m_manipulador(receptor, e);
    } catch (...) {
        // The handler is the last stop: whatever it meets must not end the program.
        qCritical("Quellox: %s", e.what());
    }
}
