#pragma once

// A read-only XML document: element names and attributes, reached by a path.
//
//     ofXml xml;
//     if (xml.load(buffer) && xml.setTo("mirovane_artwork//canvas"))
//         file = xml.getAttributes()["filename"];
//
// The document comes from untrusted files, so the reader takes no part of it from
// anywhere else: a document that carries a document type declaration (and with it any
// entity or external reference of its own) is refused as a whole, and no entity other
// than the five built-in ones (&lt; &gt; &amp; &quot; &apos;) and character references
// is ever expanded. Text content is not kept.

#include "ofBuffer.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class ofXml
{
public:
    // Replaces the document with the buffer's. The current element becomes the root
    // element. Returns false, leaving an empty document, when the text is not well-formed
    // XML or carries a document type declaration.
    bool load(const ofBuffer& buffer);

    // Makes the element at the path the current one. A path names elements from the root
    // element down, separated by '/': "a/b" is an element b that is a child of the root
    // element a. An empty step ("a//b") lets the next name match at any depth below, and a
    // leading "//" matches the first name anywhere in the document. Where several elements
    // match, the first in document order counts. Returns false, keeping the current
    // element, when nothing matches.
    bool setTo(const std::string& path);

    // The current element's name; empty when there is none.
    std::string getName() const;
    // The current element's attributes by name; empty when there is no current element.
    std::map<std::string, std::string> getAttributes() const;
    // One attribute of the current element; empty when it has no such attribute.
    std::string getAttribute(const std::string& name) const;

private:
    // Elements are kept flat, in document order, so that no deep document makes a deep
    // recursion when it is searched or destroyed.
    struct Element
    {
        std::string name;
        std::vector<std::pair<std::string, std::string>> attributes;
        std::vector<int> children;
        int subtreeEnd = 0;  // one past the index of the last element below this one
    };

    friend class ofXmlBuilder;

    std::vector<int> matchesOfStep(const std::vector<int>& from, const std::string& name,
                                   bool anyDepth) const;

    std::vector<Element> mElements;  // the root element first
    int mCurrent = -1;
};
