/*
 * Keeps each test case isolated: a gtest listener snapshots the process environment when a case
 * starts, then restores it and empties the shared test home when the case ends. The rest keeps the
 * software OpenGL driver mapped for the whole run and reads or writes files under that home.
 */
#include "testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <memory>

extern char** environ;

namespace testenv {

EnvironmentSnapshot::EnvironmentSnapshot()
{
    // environ ends with a null pointer; an entry without '=' is skipped.
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::size_t equals = variable.find('=');
        if (equals != std::string::npos)
            mVariables[variable.substr(0, equals)] = variable.substr(equals + 1);
    }
}

void EnvironmentSnapshot::restore() const
{
    // Compares against a fresh snapshot, so variables added since are unset and changed or removed
    // ones are set back.
    const EnvironmentSnapshot now;
    for (const auto& [name, value] : now.mVariables) {
        if (!mVariables.count(name))
            unsetenv(name.c_str());
    }
    for (const auto& [name, value] : mVariables) {
        const auto current = now.mVariables.find(name);
        if (current == now.mVariables.end() || current->second != value)
            setenv(name.c_str(), value.c_str(), 1);
    }
    tzset();  // TZ may have been changed
}

namespace {

// The home stays at one path for the whole program, as it does for a user: the program
// may keep paths made from it. Only what a case left inside it goes.
class EmptyHomePerTest : public ::testing::EmptyTestEventListener
{
public:
    explicit EmptyHomePerTest(TestHome& home) : mHome(home) {}

private:
    void OnTestStart(const ::testing::TestInfo&) override { mEnvironment = std::make_unique<EnvironmentSnapshot>(); }

    // The environment goes back first, then the home is emptied.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (mEnvironment)
            mEnvironment->restore();
        mHome.empty();
    }

    TestHome& mHome;
    std::unique_ptr<EnvironmentSnapshot> mEnvironment;
};

} // namespace

// gtest takes ownership of the appended listener.
void isolateEachTest(TestHome& home)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyHomePerTest(home));
}

bool onlyListingTests() { return ::testing::GTEST_FLAG(list_tests); }

void keepOpenGLDriverLoaded()
{
    const char* const candidates[] = {
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
        "/usr/lib/i386-linux-gnu/dri/swrast_dri.so",
        "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
    };
    for (const char* path : candidates) {
        // RTLD_NODELETE keeps the library mapped even after its handle is closed. The first path
        // that loads ends the search, and if none loads, nothing happens.
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE))
            return;
    }
}

QString homePath()
{
    return QString::fromLocal8Bit(std::getenv("HOME"));
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // True only when every byte was written; missing parent folders are made first.
    return file.write(content) == content.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace testenv
