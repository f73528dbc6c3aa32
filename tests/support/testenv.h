#pragma once

// Shared helpers of the tests: the temporary per-user folders, the per-test environment
// and small file helpers.

#include "TemporaryHome.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <string>

namespace testenv {

// The HOME and XDG folders of a test program, made fresh for it and removed after it.
class TestHome : public TemporaryHome
{
public:
    TestHome() : TemporaryHome("mirovane-test") {}
};

// The process's environment variables as they were when the object was made; restore()
// puts them back, removing those added since.
class EnvironmentSnapshot
{
public:
    EnvironmentSnapshot();
    void restore() const;

private:
    std::map<std::string, std::string> mVariables;
};

// After each test case, empties the temporary HOME and puts the process's environment back
// as it was before the case, so that a program run whole behaves as each case run alone.
// Call after InitGoogleTest.
void isolateEachTest(TestHome& home);

// True when the program was asked only to list its tests: no application object, display
// or OpenGL is needed for that. Call after InitGoogleTest.
bool onlyListingTests();

// Mesa unloads its software driver when the last OpenGL window closes; the leak checker
// at exit can then no longer name the driver's own allocations (tests/lsan.supp lists
// the driver). Loading it once more, never to be unloaded, keeps its name known.
void keepOpenGLDriverLoaded();

// The HOME folder of this test process.
QString homePath();

// Writes bytes to a file, creating its folder; returns false when that fails.
bool writeFile(const QString& path, const QByteArray& content);
// The whole content of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);

} // namespace testenv
