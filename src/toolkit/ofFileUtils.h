#pragma once

// Files and folders by UTF-8 path. A relative path is taken inside the toolkit's data
// folder (ofToDataPath) unless a function is told otherwise; an absolute path is used as
// it is. Failures are answered with false and an error line in the log, never thrown.
//
//     if (!ofDirectory(folder).exists())
//         ofDirectory::createDirectory(folder, false, true);
//     ofFile::copyFromTo(source, target, false, false);

#include <cstddef>
#include <string>
#include <vector>

class ofFile
{
public:
    ofFile() = default;
    // Refers to the file at the path (inside the data folder when relative). Nothing is
    // opened or created.
    explicit ofFile(const std::string& path);

    // The resolved path.
    const std::string& path() const { return mPath; }
    // True when a file (not a folder) exists at the path.
    bool exists() const;

    // Copies one file. Without overwrite an existing destination makes the copy fail and
    // stays untouched. With overwrite the destination is replaced only once the whole copy
    // has been written, so a failed copy leaves the old destination as it was. A copy of a
    // file onto itself changes nothing. A folder is not copied.
    static bool copyFromTo(const std::string& source, const std::string& destination,
                           bool relativeToData = true, bool overwrite = false);
    // Removes one file; false when there is none or it cannot be removed. A folder is not
    // removed.
    static bool removeFile(const std::string& path, bool relativeToData = true);

    // True when nothing is at the path or a regular file is. Only such a path may be
    // replaced by a save: a save through a link would replace whatever the link points
    // to, a device or another user's file included, and a folder or device is no file.
    static bool isReplaceable(const std::string& path, bool relativeToData = true);
    // Writes the bytes to a new hidden file beside the path and renames it over the path
    // once it is complete, so the path holds either the old or the whole new content at
    // any moment; a replaced file's permissions are kept. Refused when the path is not
    // replaceable; after a failure the new file is removed and the old one is untouched.
    static bool writeAtomically(const std::string& path, const char* data, std::size_t size,
                                bool relativeToData = true);

private:
    std::string mPath;
};

// A file written part by part beside its path and put in the path's place by commit(), as
// ofFile::writeAtomically does with one buffer: the path holds either the old or the whole
// new content at any moment. Without a successful commit the new file is removed.
//
//     ofAtomicFile file(path, false);
//     bool saved = file.isOpen() && file.write(head.data(), head.size()) && file.commit();
class ofAtomicFile
{
public:
    // Creates the new file; refused (isOpen() false) when the path is not replaceable
    // (ofFile::isReplaceable) or nothing can be created beside it.
    explicit ofAtomicFile(const std::string& path, bool relativeToData = true);
    ~ofAtomicFile();
    ofAtomicFile(const ofAtomicFile&) = delete;
    ofAtomicFile& operator=(const ofAtomicFile&) = delete;

    bool isOpen() const { return mDescriptor >= 0; }
    // Appends the bytes; false when the file is not open or the write fails.
    bool write(const char* data, std::size_t size);
    // Gives the new file the permissions of the file it replaces, puts it on the disk and
    // renames it over the path. False after any failure since the file was opened.
    bool commit();

private:
    void discard();

    std::string mDestination;
    std::string mTemporary;
    int mDescriptor = -1;
    bool mWriteFailed = false;
};

class ofDirectory
{
public:
    ofDirectory() = default;
    // Refers to the folder at the path (inside the data folder when relative). Nothing is
    // listed or created.
    explicit ofDirectory(const std::string& path);

    // Refers to another folder; the last listing is dropped.
    void open(const std::string& path);
    // The resolved path, without a trailing separator.
    const std::string& path() const { return mPath; }
    // True when a folder exists at the path.
    bool exists() const;
    // Creates the folder, with its missing parents when recursive. True when the folder
    // exists afterwards, also when it existed before.
    bool create(bool recursive = false);
    static bool createDirectory(const std::string& path, bool relativeToData = true,
                                bool recursive = false);

    // Lists the folder's entries, files and folders alike, sorted by name (byte order of
    // the UTF-8 names). Hidden entries (names starting with '.') are left out. A folder
    // that does not exist or cannot be read lists nothing. Returns the number of entries.
    std::size_t listDir();
    // Opens the path, then lists it.
    std::size_t listDir(const std::string& path);

    // The number of entries of the last listing.
    std::size_t size() const { return mNames.size(); }
    // The name of the entry at the index; empty for an index beyond the listing.
    std::string getName(std::size_t index) const;
    // The folder path, a '/' and the entry's name; empty for an index beyond the listing.
    std::string getPath(std::size_t index) const;

private:
    std::string mPath;
    std::vector<std::string> mNames;
};
