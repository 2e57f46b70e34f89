#include "ui/Aplicacao.h"
#include "ui/EsperaServidor.h"

#include "database/FbApi.h"
#include "ui/RegrasDeTela.h"

#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QThread>

#include <algorithm>
#include <stdexcept>

const char* const TAplicacao::kPacoteFontes = "fonts-liberation2";
const char* const TAplicacao::kFamiliaSans = "Liberation Sans";
const char* const TAplicacao::kFamiliaSerif = "Liberation Serif";
const char* const TAplicacao::kFamiliaMono = "Liberation Mono";

namespace {

// Each of the program's families and the names it stands for: those the windows, the report
// layouts and the stored headers use, their Windows relatives a stored setting may hold, and
// the generic names.
struct TFamiliaAplicacao {
    const char* familia;
    std::initializer_list<const char*> nomes;
};

const TFamiliaAplicacao kFamiliasAplicacao[] = {
    {TAplicacao::kFamiliaSans,
     {"Arial", "Helvetica", "Tahoma", "Verdana", "MS Sans Serif", "Microsoft Sans Serif", "Segoe UI", "DejaVu Sans",
      "Sans Serif", "sans-serif", "Sans"}},
    {TAplicacao::kFamiliaSerif, {"Times New Roman", "Times", "DejaVu Serif", "Serif", "serif"}},
    {TAplicacao::kFamiliaMono, {"Courier New", "Courier", "DejaVu Sans Mono", "Monospace", "monospace"}},
};

bool instaladaAplicacao(const char* familia)
{
    return QFontDatabase::hasFamily(QString::fromLatin1(familia));
}

} // namespace

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv)
{
    if (m_traducaoQt.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_traducaoQt);
    installEventFilter(new TRegrasDeTela(this));
    escolheFontes();
    // A commit cut short waits for the database server with a sign the user sees.
    EsperaServidor::Instala();
}

void TAplicacao::escolheFontes()
{
    for (const TFamiliaAplicacao& f : kFamiliasAplicacao)
        if (instaladaAplicacao(f.familia))
            for (const char* nome : f.nomes)
                QFont::insertSubstitution(QString::fromLatin1(nome), QString::fromLatin1(f.familia));
    const QStringList faltam = FontesEmFalta();
    if (!faltam.isEmpty())
        qWarning("Quellox: fontes não instaladas (pacote %s): %s; ficam as do sistema.", kPacoteFontes,
                 qUtf8Printable(faltam.join(QStringLiteral(", "))));
    if (instaladaAplicacao(kFamiliaSans)) {
        QFont fonte(QString::fromLatin1(kFamiliaSans));
        fonte.setPointSize(kPontosFonte);
        setFont(fonte);
    }
}

QString TAplicacao::Familia(const QString& nome)
{
    const auto mesmo = [&nome](const char* n) { return nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    for (const TFamiliaAplicacao& f : kFamiliasAplicacao)
        if (mesmo(f.familia) || std::any_of(f.nomes.begin(), f.nomes.end(), mesmo))
            return instaladaAplicacao(f.familia) ? QString::fromLatin1(f.familia) : nome;
    return nome;
}

QStringList TAplicacao::FontesEmFalta()
{
    QStringList r;
    for (const TFamiliaAplicacao& f : kFamiliasAplicacao)
        if (!instaladaAplicacao(f.familia))
            r << QString::fromLatin1(f.familia);
    return r;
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
