#pragma once

// A small XML key-value document held in memory, loaded from and saved to a file as a
// whole. A key names a chain of elements separated by ':' ("window:width" is the element
// width inside the top-level element window); at every level the first element of the
// name counts.

#include <tinyxml.h>

#include <string>

class ofxXmlSettings
{
public:
    ofxXmlSettings() = default;
    ofxXmlSettings(const ofxXmlSettings&) = delete;
    ofxXmlSettings& operator=(const ofxXmlSettings&) = delete;

    // Replaces the document with the file's content. A damaged file keeps what could be
    // read before the damage. Returns false when the file is missing or damaged.
    bool load(const std::string& path);
    // Writes the whole document over the file. Returns false when it cannot be written.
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

private:
    const TiXmlElement* findElement(const std::string& key, int which) const;
    // The text inside the key's element, or null when it holds no text first.
    const char* findText(const std::string& key, int which) const;

    TiXmlDocument mDocument;
    bool mHasByteOrderMark = false;
};
