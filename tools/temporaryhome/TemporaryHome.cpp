/*
 * Makes a uniquely named folder and points HOME and the XDG variables into it. The object owns
 * that folder: empty resets it to its made state, and the destructor deletes it. Folder creation
 * throws if it fails, but removal errors are ignored.
 */
#include "TemporaryHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string makeUniqueFolder(const std::string& prefix)
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp rewrites the Xs in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder like " + pattern);
    return name.data();
}

} // namespace

TemporaryHome::TemporaryHome(const std::string& prefix) : mPath(makeUniqueFolder(prefix))
{
    makeFolders();
    setenv("HOME", mPath.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (mPath + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (mPath + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (mPath + "/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (mPath + "/runtime").c_str(), 1);
}

TemporaryHome::~TemporaryHome()
{
    std::error_code ignored;  // a folder that cannot be removed is left to the system
    fs::remove_all(mPath, ignored);
}

void TemporaryHome::empty()
{
    std::error_code ignored;
    // If the folder can't be listed, the loop does nothing and only the folders are made again.
    for (const fs::directory_entry& entry : fs::directory_iterator(mPath, ignored))
        fs::remove_all(entry.path(), ignored);
    makeFolders();
}

void TemporaryHome::makeFolders()
{
    for (const char* folder : {".config", ".local/share", ".cache", "runtime"})
        fs::create_directories(fs::path(mPath) / folder);
    // Qt refuses a runtime folder that others may enter.
    fs::permissions(fs::path(mPath) / "runtime", fs::perms::owner_all, fs::perm_options::replace);
}

void useTemporaryHomeUntilExit(const std::string& prefix)
{
    // Made on the first call and destroyed at exit, so later calls keep the first prefix.
    static TemporaryHome home(prefix);
}
