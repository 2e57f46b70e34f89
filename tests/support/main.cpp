// Test programs run with the program's own application object, so that windows can be made and
// driven offscreen and exceptions leaving a slot reach the installed handler as in the program.
#include "shell/telas/Aplicacao.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A modal window that no test answers would hold the program until ctest's time-out, naming
// nothing: once one has stood open this long, the running test fails with its class and title
// and the window is closed, so the program goes on.
constexpr qint64 kModalEsquecidoMs = 10000;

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacao app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QTimer vigia;
    VigiaModais(vigia);
    return RUN_ALL_TESTS();
}
