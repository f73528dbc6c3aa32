// Entry of every test program. Each test runs in its own process (ctest runs the cases
// one by one) with its own temporary HOME and XDG folders, so no test sees the real
// per-user data or another test's files.

#include "testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include <dlfcn.h>

namespace {

// Mesa's software driver keeps some memory until the process ends. LeakSanitizer names
// it (and the suppressions skip it) only while the driver is still loaded at exit, but
// GLFW unloads OpenGL when its last window closes: the driver is kept loaded.
void keepOpenGLDriverLoaded()
{
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"})
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE))
            return;
}

} // namespace

int main(int argc, char** argv)
{
    keepOpenGLDriverLoaded();
    testenv::TemporaryHome home;
    QCoreApplication::setOrganizationName("Tallowgate");
    QCoreApplication::setApplicationName("Mirovane");
    QCoreApplication::setApplicationVersion("1.1.5");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication application(argc, argv);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
