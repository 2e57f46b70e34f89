#pragma once
// The application object of Quellox. Qt has no handler of its own for exceptions that leave an
// event handler or a slot; this one catches them where every event passes (notify) and hands
// them to the handler installed by the main window's creation, so one failing action never ends
// the program.
//
// Made first by the program and by every test program, it also sets up what every window takes
// for granted: Qt's own texts (the print, file and colour dialogs, standard buttons, the edit
// menus) in Brazilian Portuguese from Qt's translation qtbase_pt_BR, when the installed Qt has
// it (without it they stay in English and the program runs on), the rules of every window
// (ui/RegrasDeTela.h), and the program's own fonts.
//
// The fonts: windows and report layouts were laid out with names of Windows families ("Arial",
// "Tahoma", "Verdana", "MS Sans Serif" in stored headers), which a Linux machine resolves to
// whatever its fontconfig aliases say, so window sizes and PDF text would change with the fonts
// a machine happens to hold. The program therefore draws with Debian's fonts-liberation2
// (scripts/install-deps.sh): "Liberation Sans" is the application font at 9 points, the size
// every window was laid out for, and every family the code or its stored settings name is
// substituted by Liberation Sans, Serif or Mono (metric-compatible with Arial, Times New Roman
// and Courier New) before any fontconfig alias is asked. The report layer draws the same families
// through Familia, so PDFs embed them. A family that is not installed changes nothing: Qt's own
// choice stays, a warning names the package, and FontesEmFalta() tells the tests.
#include "context/ManipuladorExcecoes.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

#include <exception>
#include <functional>

class TAplicacao : public QApplication, public IManipuladorExcecoes {
    Q_OBJECT
public:
    TAplicacao(int& argc, char** argv);
    // Made first and gone last: by then every connection is closed, and the database engine is
    // shut down here rather than by the client library's exit handler (fb::EncerraMotor).
    ~TAplicacao() override;

    using Manipulador = IManipuladorExcecoes::Manipulador;
    // The handler is used while its owner lives; a null owner or handler removes it.
    void DefineManipulador(QObject* dono, Manipulador manipulador) override;

    // The running application when it is a TAplicacao, else null.
    static TAplicacao* Instancia();

    bool notify(QObject* receptor, QEvent* evento) override;

    // The Debian package of the program's fonts, and its three families.
    static const char* const kPacoteFontes;
    static const char* const kFamiliaSans;
    static const char* const kFamiliaSerif;
    static const char* const kFamiliaMono;
    // The application font's size, in points.
    static constexpr int kPontosFonte = 9;

    // The family the program draws a named one with: one of its own families for a name it
    // substitutes (case aside) while that family is installed, else the name as given.
    static QString Familia(const QString& nome);
    // The program's families this machine lacks (empty when all are installed).
    static QStringList FontesEmFalta();

private:
    void trata(QObject* receptor, const std::exception& e);
    void escolheFontes();
    QPointer<QObject> m_dono;
    Manipulador m_manipulador;
    QTranslator m_traducaoQt;
};
