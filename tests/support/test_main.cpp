// Entry of every test program. Each test case starts on an empty temporary HOME with its
// XDG folders, whether ctest runs it in a process of its own or the program runs whole, so
// no test sees the real per-user data or another test's files.

#include "ofHeap.h"
#include "productversion.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    // A death test starts this program afresh: a copy of a process in which earlier cases
    // started threads can hang, and would carry their state.
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the cases when it reads the test list: no display is needed for that.
    if (testenv::onlyListingTests())
        return RUN_ALL_TESTS();

    ofKeepWorkingMemoryBetweenFrames();
    testenv::keepOpenGLDriverLoaded();
    testenv::TestHome home;
    QCoreApplication::setOrganizationName("Tallowgate");
    QCoreApplication::setApplicationName("Mirovane");
    QCoreApplication::setApplicationVersion(productversion::kText);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication application(argc, argv);

    testenv::isolateEachTest(home);
    return RUN_ALL_TESTS();
}
