// Test programs run with the program's own application object, so that windows can be made and
// driven offscreen and exceptions leaving a slot reach the installed handler as in the program.
#include "ui/Aplicacao.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A modal window that no test answers would hold the program until ctest's time-out, naming
// nothing: once one has stood open this long, the running test fails with its class and title
// and the window is closed, so the program goes on. Progress windows are modal too: a restore or
// a 3,000-line import on a busy two-core machine, two test programs to a core, stands open past a
// minute; the limit leaves room for them.
constexpr qint64 kModalEsquecidoMs = 180000;

void VigiaModais(QTimer& vigia)
{
    static QPointer<QWidget> aberta;
    static QElapsedTimer desde;
    QObject::connect(&vigia, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            aberta = nullptr;
            return;
        }
        if (modal != aberta) {
            aberta = modal;
            desde.start();
            return;
        }
        if (desde.elapsed() < kModalEsquecidoMs)
            return;
        ADD_FAILURE() << "janela modal deixada aberta: " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\"";
        aberta = nullptr;
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
    });
    vigia.start(1000);
}

// Window sizes and the columns of PDFs hang on the fonts and on fontconfig's rules, which differ
// from machine to machine (other families that answer a missing glyph, hinting set by the
// desktop): a test program draws with a font set of its own, the program's families as
// scripts/install-deps.sh installs them, under fontconfig's defaults, and the programs it starts
// inherit it. A machine without them keeps its own set, and the font tests say what is missing.
// A FONTCONFIG_FILE already set (a test that runs this program again without fonts) is kept.
void FonteDosTestes(QTemporaryDir& pasta)
{
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") || !pasta.isValid())
        return;
    QStringList prefixos;
    for (const char* familia : {TAplicacao::kFamiliaSans, TAplicacao::kFamiliaSerif, TAplicacao::kFamiliaMono})
        prefixos << QString::fromLatin1(familia).remove(QLatin1Char(' ')) + QLatin1Char('-');
    // One file of each name: a machine with both Liberation packages holds the same faces twice.
    QMap<QString, QString> arquivos;
    for (const QString& raiz : {QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts")}) {
        QDirIterator it(raiz, {QStringLiteral("*.ttf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            for (const QString& prefixo : prefixos)
                if (f.fileName().startsWith(prefixo) && !arquivos.contains(f.fileName()))
                    arquivos.insert(f.fileName(), f.absoluteFilePath());
        }
    }
    if (arquivos.isEmpty())
        return;
    const QDir dir(pasta.path());
    dir.mkpath(QStringLiteral("fontes"));
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
        QFile::link(it.value(), dir.filePath(QStringLiteral("fontes/") + it.key()));
    const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n  <dir>" +
            dir.filePath(QStringLiteral("fontes")).toUtf8() + "</dir>\n  <cachedir>" +
            dir.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir>\n</fontconfig>\n");
    f.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir fontes;
    FonteDosTestes(fontes);
    TAplicacao app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QTimer vigia;
    VigiaModais(vigia);
    return RUN_ALL_TESTS();
}
