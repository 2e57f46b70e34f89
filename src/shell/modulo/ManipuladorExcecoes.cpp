/*
 * Finds the exception handler by casting the application object; null if it implements none.
 */
#include "shell/modulo/ManipuladorExcecoes.h"

#include <QCoreApplication>

IManipuladorExcecoes* IManipuladorExcecoes::DaAplicacao()
{
    return dynamic_cast<IManipuladorExcecoes*>(QCoreApplication::instance());
}
