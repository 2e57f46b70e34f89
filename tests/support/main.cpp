// Test programs run with the program's own application object, so that windows can be made and
// driven offscreen and exceptions leaving a slot reach the installed handler as in the program.
#include "shell/telas/Aplicacao.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacao app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
