/*
 * Keeps a TinyXML document of settings read from at most the first kMaxSettingsBytes of a file,
 * and prints it back with its own writer. Keys split on ':' are walked from the document down: by
 * findElement for the getters, and by setValue, which appends whatever part of the chain is
 * missing. toString indents four spaces per level and restores a byte order mark the loaded file
 * began with, and save writes that text through ofFile::writeAtomically.
 */
#include "ofxXmlSettings.h"

#include "ofFileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

// Empty pieces are dropped: "window::width:" gives window and width, and a key of only colons
// gives none.
std::vector<std::string> splitKey(const std::string& key)
{
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream stream(key);
    while (std::getline(stream, piece, ':')) {
        if (!piece.empty())
            pieces.push_back(piece);
    }
    return pieces;
}

// The which-th child element of the given name; the first when which is 0.
TiXmlElement* childElement(TiXmlNode* parent, const std::string& name, int which)
{
    TiXmlElement* element = parent->FirstChildElement(name.c_str());
    for (int i = 0; element && i < which; ++i)
        element = element->NextSiblingElement(name.c_str());
    return element;
}

std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Testing the unsigned byte lets bytes of 128 and up, such as UTF-8 sequences, pass
        // through unchanged, while control bytes become hexadecimal character references: a tab
        // becomes &#x09;, seven bytes with its terminator, within the eight-byte buffer.
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (byte < 32) {
                char entity[8];
                std::snprintf(entity, sizeof entity, "&#x%02X;", byte);
                out += entity;
            } else {
                out += c;
            }
        }
    }
    return out;
}

void writeNode(std::string& out, const TiXmlNode& node, int depth);

void writeElement(std::string& out, const TiXmlElement& element, int depth)
{
    const std::string indent(std::size_t(depth) * 4, ' ');
    out += indent + "<" + element.ValueStr();
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute;
         attribute = attribute->Next())
        out += " " + attribute->NameTStr() + "=\"" + escaped(attribute->ValueStr()) + "\"";

    // No children gives a self-closing tag, a single text child stays on one line, and anything
    // else puts each child on its own line one level deeper: <window><width>800</width></window>
    // prints as <window>, then an indented <width>800</width>, then </window>.
    const TiXmlNode* first = element.FirstChild();
    if (!first) {
        out += " />";
        return;
    }
    if (first == element.LastChild() && first->ToText()) {
        out += ">" + escaped(first->ValueStr()) + "</" + element.ValueStr() + ">";
        return;
    }
    out += ">";
    for (const TiXmlNode* child = first; child; child = child->NextSibling()) {
        out += "\n";
        writeNode(out, *child, depth + 1);
    }
    out += "\n" + indent + "</" + element.ValueStr() + ">";
}

void writeNode(std::string& out, const TiXmlNode& node, int depth)
{
    const std::string indent(std::size_t(depth) * 4, ' ');
    // Comment text is written unescaped, a declaration writes only its non-empty fields, and node
    // kinds beyond these five write nothing.
    if (const TiXmlElement* element = node.ToElement()) {
        writeElement(out, *element, depth);
    } else if (const TiXmlText* text = node.ToText()) {
        out += indent + escaped(text->ValueStr());
    } else if (node.ToComment()) {
        out += indent + "<!--" + node.ValueStr() + "-->";
    } else if (const TiXmlDeclaration* declaration = node.ToDeclaration()) {
        out += indent + "<?xml";
        if (*declaration->Version())
            out += std::string(" version=\"") + declaration->Version() + "\"";
        if (*declaration->Encoding())
            out += std::string(" encoding=\"") + declaration->Encoding() + "\"";
        if (*declaration->Standalone())
            out += std::string(" standalone=\"") + declaration->Standalone() + "\"";
        out += " ?>";
    } else if (node.ToUnknown()) {
        out += indent + "<" + node.ValueStr() + ">";
    }
}

// The first kMaxSettingsBytes of the file. False when nothing can be read: no file, a
// folder, a read error. Opened without blocking, so that a pipe in the file's place
// cannot hold the program at its start.
bool readStart(const std::string& path, std::string& content)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    content.resize(ofxXmlSettings::kMaxSettingsBytes);
    std::size_t total = 0;
    ssize_t count = 1;
    // Reads until the buffer is full, at end of file (count 0) or on an error (count below 0); an
    // interrupted read is retried by setting count back to 1. With O_NONBLOCK a read that would
    // wait fails instead, which also ends the loop as an error.
    while (total < content.size() && count > 0) {
        count = ::read(descriptor, content.data() + total, content.size() - total);
        if (count < 0 && errno == EINTR)
            count = 1;
        else if (count > 0)
            total += std::size_t(count);
    }
    ::close(descriptor);
    // Drops the unused tail; false when the last read failed, even after some bytes arrived.
    content.resize(total);
    return count >= 0;
}

// The leading decimal number of a text, as an int; 0 when it does not begin with one.
int leadingInteger(const char* text)
{
    errno = 0;
    // strtol skips leading spaces and stops at the first non-digit: "12px" gives 12 and "abc"
    // gives 0. Values past the int range are clamped, so "99999999999" gives INT_MAX.
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

} // namespace

bool ofxXmlSettings::load(const std::string& path)
{
    // Reset first, so a file that cannot be read leaves an empty document with no stale error.
    mDocument.Clear();
    mDocument.ClearError();
    mHasByteOrderMark = false;

    std::string content;
    if (!readStart(path, content))
        return false;
    mHasByteOrderMark = content.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;

    mDocument.Parse(content.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !mDocument.Error();
}

std::string ofxXmlSettings::toString() const
{
    std::string out = mHasByteOrderMark ? kByteOrderMark : std::string();
    for (const TiXmlNode* node = mDocument.FirstChild(); node; node = node->NextSibling()) {
        writeNode(out, *node, 0);
        out += "\n";
    }
    return out;
}

bool ofxXmlSettings::save(const std::string& path) const
{
    const std::string content = toString();
    return ofFile::writeAtomically(path, content.data(), content.size(), false);
}

const TiXmlElement* ofxXmlSettings::findElement(const std::string& key, int which) const
{
    const std::vector<std::string> pieces = splitKey(key);
    if (pieces.empty())
        return nullptr;
    TiXmlNode* level = const_cast<TiXmlDocument*>(&mDocument);
    TiXmlElement* element = nullptr;
    // Each level takes the first element of its name except the innermost, which takes the
    // which-th: "window:width" with which 1 finds the second width inside the first window. A
    // missing level ends the walk with null.
    for (std::size_t i = 0; i < pieces.size() && level; ++i) {
        const bool innermost = i + 1 == pieces.size();
        element = childElement(level, pieces[i], innermost ? which : 0);
        level = element;
    }
    return element;
}

const char* ofxXmlSettings::findText(const std::string& key, int which) const
{
    const TiXmlElement* element = findElement(key, which);
    if (!element)
        return nullptr;
    const TiXmlNode* first = element->FirstChild();
    // Only text that is the element's first child counts; an element that is empty or starts with
    // another element gives null, and so the caller's default.
    const TiXmlText* text = first ? first->ToText() : nullptr;
    return text ? text->Value() : nullptr;
}

int ofxXmlSettings::getValue(const std::string& key, int defaultValue, int which) const
{
    const char* text = findText(key, which);
    // Text that is present but not a number reads as 0, not as the default.
    return text ? leadingInteger(text) : defaultValue;
}

double ofxXmlSettings::getValue(const std::string& key, double defaultValue, int which) const
{
    const char* text = findText(key, which);
    return text ? std::strtod(text, nullptr) : defaultValue;
}

std::string ofxXmlSettings::getValue(const std::string& key, const std::string& defaultValue,
                                     int which) const
{
    const char* text = findText(key, which);
    return text ? std::string(text) : defaultValue;
}

std::string ofxXmlSettings::getValue(const std::string& key, const char* defaultValue, int which) const
{
    return getValue(key, std::string(defaultValue ? defaultValue : ""), which);
}

int ofxXmlSettings::setValue(const std::string& key, int value, int which)
{
    return setValue(key, std::to_string(value), which);
}

int ofxXmlSettings::setValue(const std::string& key, double value, int which)
{
    // Six significant digits, the stream's default: 3.14159265 is stored as "3.14159" and
    // 1234567.0 as "1.23457e+06".
    std::ostringstream text;
    text << value;
    return setValue(key, text.str(), which);
}

int ofxXmlSettings::setValue(const std::string& key, const char* value, int which)
{
    return setValue(key, std::string(value ? value : ""), which);
}

int ofxXmlSettings::setValue(const std::string& key, const std::string& value, int which)
{
    const std::vector<std::string> pieces = splitKey(key);
    // A key with no names changes nothing and returns -1; any other key returns which as given.
    if (pieces.empty())
        return -1;

    // Walk the existing part of the chain.
    TiXmlNode* level = &mDocument;
    std::size_t depth = 0;
    for (; depth < pieces.size(); ++depth) {
        const bool innermost = depth + 1 == pieces.size();
        TiXmlElement* element = childElement(level, pieces[depth], innermost ? which : 0);
        if (!element)
            break;
        level = element;
    }

    if (depth == pieces.size()) {
        // With the whole chain present, every child of the element is removed, whatever it was,
        // and the new text becomes its only child.
        level->Clear();
    } else {
        // Build the missing rest of the chain and append it as the last child.
        for (; depth < pieces.size(); ++depth)
            level = level->LinkEndChild(new TiXmlElement(pieces[depth]));
    }
    level->LinkEndChild(new TiXmlText(value));
    return which;
}

bool ofxXmlSettings::tagExists(const std::string& key, int which) const
{
    return findElement(key, which) != nullptr;
}

bool ofxXmlSettings::tagIsWhole(const std::string& key, int which) const
{
    const TiXmlElement* element = findElement(key, which);
    if (!element)
        return false;
    if (!mDocument.Error())
        return true;
    // TinyXML keeps the nodes read before a parse error. A sibling after the element or after any
    // of its ancestors shows that the parser passed the element's end: in a file cut inside c of
    // <a><b>1</b><c>2, b is whole but c is not.
    for (const TiXmlNode* node = element; node && node != &mDocument; node = node->Parent()) {
        if (node->NextSibling())
            return true;
    }
    return false;
}
