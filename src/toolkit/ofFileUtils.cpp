/*
 * File and folder operations over std::filesystem and POSIX calls, with paths passed through
 * ofToDataPath unless relativeToData is false. Copies that overwrite and atomic writes both put
 * the full content in a new file beside the destination and rename it over the destination, so
 * readers see the old file or the complete new one. ofAtomicFile holds the open descriptor and
 * temporary name from construction through write calls to commit, and its destructor removes a
 * temporary that was never committed. ofDirectory keeps a resolved folder path and the sorted
 * names that listDir fills.
 */
#include "ofFileUtils.h"

#include "ofLog.h"
#include "ofUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string resolvedPath(const std::string& path, bool relativeToData)
{
    return relativeToData ? ofToDataPath(path) : path;
}

fs::path toPath(const std::string& utf8)
{
    return fs::u8path(utf8);
}

std::string withoutTrailingSeparators(std::string path)
{
    // Keeps a lone "/" as the root; "data/imgs//" becomes "data/imgs".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

bool isRegularFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool pathExists(const fs::path& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(path, error));
}

bool isSameFile(const fs::path& first, const fs::path& second)
{
    std::error_code error;
    return fs::equivalent(first, second, error);
}

// A name beside the destination that nothing uses yet, for writing a copy before it
// replaces the destination. It starts with '.' so folder listings leave it out.
fs::path freeSiblingName(const fs::path& destination)
{
    // For "a.png" the candidates are ".a.png.copy0", ".a.png.copy1" and so on.
    const std::string base = "." + destination.filename().u8string() + ".copy";
    for (int number = 0;; ++number) {
        fs::path candidate = destination.parent_path() / fs::u8path(base + std::to_string(number));
        if (!pathExists(candidate))
            return candidate;
    }
}

// Copies into a destination that must not exist yet; a half-written copy is removed.
bool copyToNewFile(const fs::path& source, const fs::path& destination, std::error_code& error)
{
    if (fs::copy_file(source, destination, fs::copy_options::none, error))
        return true;
    // A file_exists failure means the name belongs to a file that is not ours, so it is left in
    // place; any other failure removes the partial copy.
    if (error != std::errc::file_exists) {
        std::error_code ignored;
        fs::remove(destination, ignored);
    }
    return false;
}

// Writes the whole copy under a free name first and renames it over the destination, so
// the destination is either the old file or the complete new one.
bool replaceWithCopy(const fs::path& source, const fs::path& destination, std::error_code& error)
{
    const fs::path temporary = freeSiblingName(destination);
    if (!copyToNewFile(source, temporary, error))
        return false;
    fs::rename(temporary, destination, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

// Creates a new file beside the destination under a name that nothing uses, for writing
// the content before it replaces the destination; another process writing the same
// destination at the same moment gets a name of its own. Returns the open descriptor, or
// -1 with errno set.
int createFreeSibling(const fs::path& destination, fs::path& created)
{
    const std::string base = "." + destination.filename().u8string() + ".new";
    for (int number = 0;; ++number) {
        created = destination.parent_path() / fs::u8path(base + std::to_string(number));
        // O_EXCL makes the creation fail when the name is taken, so the loop moves to the next
        // number; any other error ends the loop.
        const int descriptor = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
}

bool writeAll(int descriptor, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes also counts as failure so the loop cannot spin; EINTR just retries.
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// Gives the new file the permissions of the file it will replace, and closes it; the
// content is on the disk before the rename can show it.
bool finishNewFile(int descriptor, const fs::path& destination)
{
    struct stat old;
    // When the destination does not exist, stat fails and the new file keeps its creation mode;
    // the 07777 mask keeps the permission, setuid, setgid and sticky bits.
    bool ok = ::stat(destination.c_str(), &old) != 0 || ::fchmod(descriptor, old.st_mode & 07777) == 0;
    ok = ok && ::fsync(descriptor) == 0;
    // close is evaluated first, so the descriptor is closed even when an earlier step failed.
    return ::close(descriptor) == 0 && ok;
}

} // namespace

// ---------------------------------------------------------------------------------------
// ofFile

ofFile::ofFile(const std::string& path) : mPath(ofToDataPath(path)) {}

bool ofFile::exists() const
{
    if (mPath.empty())
        return false;
    const fs::path path = toPath(mPath);
    // A folder is not a file; a dangling link counts, since pathExists does not follow links.
    return pathExists(path) && !isFolder(path);
}

bool ofFile::copyFromTo(const std::string& source, const std::string& destination,
                        bool relativeToData, bool overwrite)
{
    const fs::path from = toPath(resolvedPath(source, relativeToData));
    const fs::path to = toPath(resolvedPath(destination, relativeToData));

    if (!isRegularFile(from)) {
        ofLogError("ofFile") << "copyFromTo(): source is not a file: " << from.u8string();
        return false;
    }
    if (pathExists(to)) {
        // Copying a file onto itself succeeds without touching it.
        if (isSameFile(from, to))
            return true;
        if (!overwrite || isFolder(to)) {
            ofLogError("ofFile") << "copyFromTo(): destination exists: " << to.u8string();
            return false;
        }
    }

    std::error_code error;
    // Without overwrite the copy refuses an existing destination, including one created after the
    // check above.
    const bool copied = overwrite ? replaceWithCopy(from, to, error) : copyToNewFile(from, to, error);
    if (!copied) {
        ofLogError("ofFile") << "copyFromTo(): cannot copy " << from.u8string() << " to "
                             << to.u8string() << ": " << error.message();
    }
    return copied;
}

bool ofFile::removeFile(const std::string& path, bool relativeToData)
{
    const fs::path target = toPath(resolvedPath(path, relativeToData));
    if (!pathExists(target) || isFolder(target)) {
        ofLogError("ofFile") << "removeFile(): no file at " << target.u8string();
        return false;
    }
    std::error_code error;
    // A link is removed itself, not its target; a link to a folder was refused above, since
    // isFolder follows links.
    if (!fs::remove(target, error)) {
        ofLogError("ofFile") << "removeFile(): cannot remove " << target.u8string() << ": "
                             << error.message();
        return false;
    }
    return true;
}

bool ofFile::isReplaceable(const std::string& path, bool relativeToData)
{
    struct stat status;
    const std::string resolved = resolvedPath(path, relativeToData);
    // lstat does not follow links, so a symlink is not replaceable; a missing path is, and any
    // other error refuses it.
    if (::lstat(resolved.c_str(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

bool ofFile::writeAtomically(const std::string& path, const char* data, std::size_t size, bool relativeToData)
{
    ofAtomicFile file(path, relativeToData);
    // If any step fails, the destructor removes the temporary file.
    return file.isOpen() && file.write(data, size) && file.commit();
}

// ---------------------------------------------------------------------------------------
// ofAtomicFile

ofAtomicFile::ofAtomicFile(const std::string& path, bool relativeToData)
    : mDestination(resolvedPath(path, relativeToData))
{
    if (!ofFile::isReplaceable(mDestination, false)) {
        ofLogError("ofFile") << "writeAtomically(): not a regular file: " << mDestination;
        return;
    }
    fs::path temporary;
    mDescriptor = createFreeSibling(toPath(mDestination), temporary);
    if (mDescriptor < 0) {
        ofLogError("ofFile") << "writeAtomically(): cannot create a file beside " << mDestination;
        return;
    }
    mTemporary = temporary.u8string();
}

ofAtomicFile::~ofAtomicFile()
{
    discard();
}

bool ofAtomicFile::write(const char* data, std::size_t size)
{
    if (!isOpen())
        return false;
    // After a failed write, later writes are skipped and still report failure, so commit sees it.
    mWriteFailed = mWriteFailed || !writeAll(mDescriptor, data, size);
    return !mWriteFailed;
}

bool ofAtomicFile::commit()
{
    if (!isOpen())
        return false;
    const int descriptor = mDescriptor;
    // Cleared first because finishNewFile closes the descriptor whether or not it succeeds, and
    // discard must not close it again.
    mDescriptor = -1;
    const fs::path destination = toPath(mDestination);
    // The file is synced and closed before the write failure is checked, and the rename comes
    // last, so the destination only ever changes to the complete content.
    if (finishNewFile(descriptor, destination) && !mWriteFailed &&
        ::rename(toPath(mTemporary).c_str(), destination.c_str()) == 0) {
        // Cleared so the destructor's discard does not unlink that name, which another writer may
        // now be using.
        mTemporary.clear();
        return true;
    }
    ofLogError("ofFile") << "writeAtomically(): cannot write " << mDestination;
    discard();
    return false;
}

void ofAtomicFile::discard()
{
    // A second call does nothing more, since both the descriptor and the name are cleared.
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
    if (!mTemporary.empty())
        ::unlink(toPath(mTemporary).c_str());
    mTemporary.clear();
}

// ---------------------------------------------------------------------------------------
// ofDirectory

ofDirectory::ofDirectory(const std::string& path)
{
    open(path);
}

void ofDirectory::open(const std::string& path)
{
    mPath = withoutTrailingSeparators(ofToDataPath(path));
    // Names from an earlier listing are dropped until listDir runs again.
    mNames.clear();
}

bool ofDirectory::exists() const
{
    return !mPath.empty() && isFolder(toPath(mPath));
}

bool ofDirectory::create(bool recursive)
{
    // mPath is already resolved, so it is passed with relativeToData false.
    return createDirectory(mPath, false, recursive);
}

bool ofDirectory::createDirectory(const std::string& path, bool relativeToData, bool recursive)
{
    const fs::path folder = toPath(resolvedPath(path, relativeToData));
    if (folder.empty())
        return false;
    if (isFolder(folder))
        return true;

    std::error_code error;
    if (recursive)
        fs::create_directories(folder, error);
    else
        fs::create_directory(folder, error);
    // Success is judged by whether a folder exists afterwards, so one created by someone else in
    // between also counts.
    if (!isFolder(folder)) {
        ofLogError("ofDirectory") << "createDirectory(): cannot create " << folder.u8string()
                                  << (error ? ": " + error.message() : std::string());
        return false;
    }
    return true;
}

std::size_t ofDirectory::listDir()
{
    mNames.clear();
    std::error_code error;
    fs::directory_iterator entries(toPath(mPath), error);
    if (error) {
        ofLogError("ofDirectory") << "listDir(): cannot list " << mPath << ": " << error.message();
        return 0;
    }
    // Stepping with an error code: a folder that fails half-way keeps what was listed.
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().u8string();
        // Names starting with '.' are left out, which also hides the temporary files made above.
        // Sorting is by byte value, so "B" comes before "a".
        if (!name.empty() && name.front() != '.')
            mNames.push_back(std::move(name));
    }
    std::sort(mNames.begin(), mNames.end());
    return mNames.size();
}

std::size_t ofDirectory::listDir(const std::string& path)
{
    open(path);
    return listDir();
}

std::string ofDirectory::getName(std::size_t index) const
{
    return index < mNames.size() ? mNames[index] : std::string();
}

std::string ofDirectory::getPath(std::size_t index) const
{
    if (index >= mNames.size())
        return std::string();
    // At the root no separator is added, so "/" and "etc" give "/etc" rather than "//etc".
    const std::string separator = mPath == "/" ? "" : "/";
    return mPath + separator + mNames[index];
}
