#pragma once
// The application object of Quellox. Qt has no handler of its own for exceptions that leave an
// event handler or a slot; this one catches them where every event passes (notify) and hands
// them to the handler installed by the main window's creation, so one failing action never ends
// the program.
//
// Made first by the program and by every test program, it also sets up what every window takes
// for granted: Qt's own texts (the print, file and colour dialogs, standard buttons, the edit
// menus) in Brazilian Portuguese from Qt's translation qtbase_pt_BR, when the installed Qt has
// it (without it they stay in English and the program runs on), and the rules of every window
// (shell/RegrasDeTela.h).
#include <QApplication>
#include <QPointer>
#include <QTranslator>

#include <exception>
#include <functional>

class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int& argc, char** argv);
    // Made first and gone last: by then every connection is closed, and the database engine is
    // shut down here rather than by the client library's exit handler (fb::EncerraMotor).
    ~TAplicacao() override;

    using Manipulador = std::function<void(QObject* sender, const std::exception& e)>;
    // The handler is used while its owner lives; a null owner or handler removes it.
    void DefineManipulador(QObject* dono, Manipulador manipulador);

    // The running application when it is a TAplicacao, else null.
    static TAplicacao* Instancia();

    bool notify(QObject* receptor, QEvent* evento) override;

private:
    void trata(QObject* receptor, const std::exception& e);
    QPointer<QObject> m_dono;
    Manipulador m_manipulador;
    QTranslator m_traducaoQt;
};
