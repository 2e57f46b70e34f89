/*
 * Finds the exception handler by cross-casting the application object; null without one.
 */
#include "context/ManipuladorExcecoes.h"

#include <QCoreApplication>

IManipuladorExcecoes* IManipuladorExcecoes::DaAplicacao()
{
    return dynamic_cast<IManipuladorExcecoes*>(QCoreApplication::instance());
}
