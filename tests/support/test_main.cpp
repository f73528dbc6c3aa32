// Entry of every test program. Each test runs in its own process (ctest runs the cases
// one by one) with its own temporary HOME and XDG folders, so no test sees the real
// per-user data or another test's files.

#include "ofHeap.h"
#include "productversion.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include <dlfcn.h>

namespace {

// Mesa unloads its software driver when the last OpenGL window closes; the leak checker
// at exit can then no longer name the driver's own allocations (tests/lsan.supp lists
// the driver). Loading it once more, never to be unloaded, keeps its name known.
void keepOpenGLDriverLoaded()
{
    const char* const candidates[] = {
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
        "/usr/lib/i386-linux-gnu/dri/swrast_dri.so",
        "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
    };
    for (const char* path : candidates) {
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE))
            return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    ofKeepWorkingMemoryBetweenFrames();
    keepOpenGLDriverLoaded();
    testenv::TemporaryHome home;
    QCoreApplication::setOrganizationName("Tallowgate");
    QCoreApplication::setApplicationName("Mirovane");
    QCoreApplication::setApplicationVersion(productversion::kText);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication application(argc, argv);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
