// Entry of every test program. Each test runs in its own process (ctest runs the cases
// one by one) with its own temporary HOME and XDG folders, so no test sees the real
// per-user data or another test's files.

#include "testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    testenv::TemporaryHome home;
    QCoreApplication::setOrganizationName("Tallowgate");
    QCoreApplication::setApplicationName("Mirovane");
    QCoreApplication::setApplicationVersion("1.1.5");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication application(argc, argv);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
