#pragma once

// A fresh temporary folder as the process's HOME, with the XDG data, config, cache and
// runtime folders inside it, for as long as the object lives. Make it before anything
// reads those variables: Qt and the toolkit keep paths made from them.

#include <string>

class TemporaryHome
{
public:
    // The folder is made in the system's temporary folder, its name starting with prefix.
    explicit TemporaryHome(const std::string& prefix);
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& path() const { return mPath; }
    // Removes everything in the folder, leaving it as it was made.
    void empty();

private:
    void makeFolders();

    std::string mPath;
};

// A temporary HOME for the rest of the process, removed when the process exits (by exit()
// too, as a program run by the toolkit's main loop may end).
void useTemporaryHomeUntilExit(const std::string& prefix);
