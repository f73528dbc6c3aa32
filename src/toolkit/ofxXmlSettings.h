#pragma once

// A small XML key-value document held in memory, loaded from and saved to a file as a
// whole. A key names a chain of elements separated by ':' ("window:width" is the element
// width inside the top-level element window); at every level the first element of the
// name counts.

#include <tinyxml.h>

#include <cstddef>
#include <string>

class ofxXmlSettings
{
public:
    ofxXmlSettings() = default;
    ofxXmlSettings(const ofxXmlSettings&) = delete;
    ofxXmlSettings& operator=(const ofxXmlSettings&) = delete;

    // A settings file is a few hundred bytes; only this much of a larger one is read, so
    // that a link to an endless device cannot hold the program.
    static constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

    // Replaces the document with the file's content, at most its first
    // kMaxSettingsBytes. A damaged file keeps what could be read before the damage; a file
    // that cannot be read (a folder, a read error) reads as a missing one. Returns false
    // when the file is missing, unreadable or damaged.
    bool load(const std::string& path);
    // Writes the whole document to a new file that replaces the old one once complete
    // (ofFile::writeAtomically), so a failed save leaves the old file as it was; nothing
    // but a regular file is replaced. Returns false when it cannot be written.
    bool save(const std::string& path) const;
    // The document as save() writes it.
    std::string toString() const;

    int getValue(const std::string& key, int defaultValue, int which = 0) const;
    double getValue(const std::string& key, double defaultValue, int which = 0) const;
    std::string getValue(const std::string& key, const std::string& defaultValue, int which = 0) const;
    std::string getValue(const std::string& key, const char* defaultValue, int which = 0) const;

    int setValue(const std::string& key, int value, int which = 0);
    int setValue(const std::string& key, double value, int which = 0);
    int setValue(const std::string& key, const std::string& value, int which = 0);
    int setValue(const std::string& key, const char* value, int which = 0);

    // True when every element of the key's chain exists, whatever the last one holds.
    bool tagExists(const std::string& key, int which = 0) const;
    // True when the key's element was read to its end: the file was read without damage,
    // or something follows the element. A file cut inside the element gives only a part
    // of its value.
    bool tagIsWhole(const std::string& key, int which = 0) const;

private:
    const TiXmlElement* findElement(const std::string& key, int which) const;
    // The text inside the key's element, or null when it holds no text first.
    const char* findText(const std::string& key, int which) const;

    TiXmlDocument mDocument;
    bool mHasByteOrderMark = false;
};
