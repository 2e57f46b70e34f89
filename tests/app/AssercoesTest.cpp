// The build the tests run in keeps the code's checks of itself live: a failed assert() or Q_ASSERT
// stops the program where it failed, instead of passing unseen as in a build for a shop.
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cassert>

TEST(Assercoes, AFailedAssertOrQAssertStopsTheProgramInTheTestBuild)
{
    // The test programs run an application object: the check runs in a fresh copy of the program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int dois = 2;
    EXPECT_DEATH(assert(dois == 3), "dois == 3");
    EXPECT_DEATH(Q_ASSERT(dois == 3), "dois == 3");
}
