// Entry of the tests of the application class: like the common test entry, with our own
// `Application` as the Qt application object in place of a plain QApplication.

#include "application.h"
#include "ofHeap.h"
#include "productversion.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QLocale>

int main(int argc, char** argv)
{
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";  // as in the common test entry
    ::testing::InitGoogleTest(&argc, argv);
    if (testenv::onlyListingTests())
        return RUN_ALL_TESTS();

    ofKeepWorkingMemoryBetweenFrames();
    testenv::keepOpenGLDriverLoaded();
    testenv::TestHome home;
    QCoreApplication::setOrganizationName("Tallowgate");
    QCoreApplication::setApplicationName("Mirovane");
    QCoreApplication::setApplicationVersion(productversion::kText);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Application application(argc, argv);

    testenv::isolateEachTest(home);
    return RUN_ALL_TESTS();
}
