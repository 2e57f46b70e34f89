#pragma once
// What the shared module needs of the application object: the place where an exception thrown by
// an event handler ends. The application (TAplicacao, ui/Aplicacao.h) is one; the shared
// module reaches it through this interface, from below the windows.
#include <QObject>

#include <exception>
#include <functional>

class IManipuladorExcecoes {
public:
    using Manipulador = std::function<void(QObject* sender, const std::exception& e)>;
    virtual ~IManipuladorExcecoes() = default;
    // The handler is used while its owner lives; a null owner or handler removes it.
    virtual void DefineManipulador(QObject* dono, Manipulador manipulador) = 0;
    // The running application's, when it has one; else null.
    static IManipuladorExcecoes* DaAplicacao();
};
