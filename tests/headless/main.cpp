// The program of the jobs that run with nobody at the keyboard: a core application, no display
// and no widget, so that a job that opened a window would abort here.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
