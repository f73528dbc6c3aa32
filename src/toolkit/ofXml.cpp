/*
 * Parses an XML buffer with Poco's SAX engine into a flat vector of elements and answers path
 * queries on it. ofXmlBuilder turns start and end events into elements appended in document order,
 * with their child indices and subtree ends, and load swaps the result in only after a whole parse
 * succeeds. setTo narrows a set of element indices one path step at a time through matchesOfStep
 * and stores the first in mCurrent, which the getters read while it is not -1.
 */
#include "ofXml.h"

#include "ofLog.h"

#include <Poco/Exception.h>
#include <Poco/SAX/Attributes.h>
#include <Poco/SAX/DefaultHandler.h>
#include <Poco/SAX/LexicalHandler.h>
#include <Poco/XML/ParserEngine.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Thrown from the parser's callback as soon as a document type declaration starts, so
// that none of its declarations is ever read.
class DocumentTypeRefused : public std::runtime_error
{
public:
    DocumentTypeRefused() : std::runtime_error("document type declarations are not read") {}
};

// Splits at every '/', keeping empty steps: "//a/b" gives "", "", "a", "b" and "a/" gives "a", "".
// For the last piece slash is npos, so substr takes the rest.
std::vector<std::string> splitPath(const std::string& path)
{
    std::vector<std::string> steps;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type slash = path.find('/', start);
        steps.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos)
            return steps;
        start = slash + 1;
    }
}

} // namespace

// Collects the elements and their attributes from the parser's events.
class ofXmlBuilder : public Poco::XML::DefaultHandler, public Poco::XML::LexicalHandler
{
public:
    explicit ofXmlBuilder(std::vector<ofXml::Element>& elements) : mElements(elements) {}

    void startElement(const Poco::XML::XMLString&, const Poco::XML::XMLString&,
                      const Poco::XML::XMLString& qualifiedName,
                      const Poco::XML::Attributes& attributes) override
    {
        // The new index is the size before the push, and indices are kept instead of references
        // because push_back can move the elements. The parent is the innermost open element: in
        // <a><b/><c/></a>, a, b and c get 0, 1 and 2, and a's children are 1 and 2.
        const int index = static_cast<int>(mElements.size());
        ofXml::Element element;
        element.name = qualifiedName;
        for (int i = 0; i < attributes.getLength(); ++i)
            element.attributes.emplace_back(attributes.getQName(i), attributes.getValue(i));
        mElements.push_back(std::move(element));
        if (!mOpen.empty())
            mElements[mOpen.back()].children.push_back(index);
        mOpen.push_back(index);
    }

    void endElement(const Poco::XML::XMLString&, const Poco::XML::XMLString&,
                    const Poco::XML::XMLString&) override
    {
        // Every element below the closing one has been appended by now, so the size is one past
        // its last descendant: in the example above b ends at 2 and a at 3.
        mElements[mOpen.back()].subtreeEnd = static_cast<int>(mElements.size());
        mOpen.pop_back();
    }

    void startDTD(const Poco::XML::XMLString&, const Poco::XML::XMLString&,
                  const Poco::XML::XMLString&) override
    {
        // Caught in load as a std::exception, so any document with a DOCTYPE fails to load.
        throw DocumentTypeRefused();
    }

    void endDTD() override {}
    void startEntity(const Poco::XML::XMLString&) override {}
    void endEntity(const Poco::XML::XMLString&) override {}
    void startCDATA() override {}
    void endCDATA() override {}
    void comment(const Poco::XML::XMLChar[], int, int) override {}

private:
    std::vector<ofXml::Element>& mElements;
    std::vector<int> mOpen;  // the elements started and not yet ended, innermost last
};

bool ofXml::load(const ofBuffer& buffer)
{
    mElements.clear();
    mCurrent = -1;

    // The tree is built here and swapped in only at the end, so a parse that fails part-way leaves
    // the cleared, empty document rather than half a tree.
    std::vector<Element> elements;
    try {
        ofXmlBuilder builder(elements);
        Poco::XML::ParserEngine parser;
        parser.setExpandInternalEntities(false);
        parser.setExternalGeneralEntities(false);
        parser.setExternalParameterEntities(false);
        parser.setContentHandler(&builder);
        parser.setLexicalHandler(&builder);
        parser.parse(buffer.getData(), buffer.size());
    } catch (const Poco::Exception& e) {
        ofLogError("ofXml") << "load(): " << e.displayText();
        return false;
    } catch (const std::exception& e) {
        ofLogError("ofXml") << "load(): " << e.what();
        return false;
    }

    if (elements.empty())
        return false;
    mElements = std::move(elements);
    mCurrent = 0;
    return true;
}

std::vector<int> ofXml::matchesOfStep(const std::vector<int>& from, const std::string& name,
                                      bool anyDepth) const
{
    std::vector<int> matches;
    for (const int parent : from) {
        if (anyDepth) {
            // A parent's descendants lie contiguously from parent + 1 up to its subtreeEnd, so a
            // search at any depth is a range scan that never matches the parent itself.
            for (int i = parent + 1; i < mElements[parent].subtreeEnd; ++i) {
                if (mElements[i].name == name)
                    matches.push_back(i);
            }
        } else {
            for (const int child : mElements[parent].children) {
                if (mElements[child].name == name)
                    matches.push_back(child);
            }
        }
    }
    // Nested starting points find the same elements more than once.
    std::sort(matches.begin(), matches.end());
    // Sorting also restores document order, so setTo's front is the first match.
    matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
    return matches;
}

bool ofXml::setTo(const std::string& path)
{
    if (mElements.empty())
        return false;

    std::vector<std::string> steps = splitPath(path);
    if (!steps.empty() && steps.back().empty())
        steps.pop_back();  // a trailing '/'

    std::vector<int> matches;
    std::size_t next = 0;
    // A leading "//" puts two empty steps before the first name. The root is tested on its own
    // because matchesOfStep starts below it, and as index 0 it stays first in order.
    if (path.rfind("//", 0) == 0) {
        next = 2;
        if (next >= steps.size())
            return false;
        matches = mElements[0].name == steps[next] ? std::vector<int>{0} : std::vector<int>{};
        const std::vector<int> below = matchesOfStep({0}, steps[next], true);
        matches.insert(matches.end(), below.begin(), below.end());
    } else {
        // A single leading '/' skips one empty step; the first name must then be the root's.
        next = path.rfind("/", 0) == 0 ? 1 : 0;
        if (next >= steps.size() || steps[next] != mElements[0].name)
            return false;
        matches = {0};
    }

    bool anyDepth = false;
    // Ends early once nothing matches. An empty step only sets anyDepth for the name after it:
    // "a//b" splits into "a", "", "b" and looks for b at any depth below a.
    for (++next; next < steps.size() && !matches.empty(); ++next) {
        if (steps[next].empty()) {
            anyDepth = true;
            continue;
        }
        matches = matchesOfStep(matches, steps[next], anyDepth);
        anyDepth = false;
    }
    // A path ending in an empty step, such as "a//" (split as "a", "", "" with the last popped),
    // leaves anyDepth set and fails.
    if (matches.empty() || anyDepth)
        return false;
    mCurrent = matches.front();
    return true;
}

std::string ofXml::getName() const
{
    return mCurrent >= 0 ? mElements[mCurrent].name : std::string();
}

std::map<std::string, std::string> ofXml::getAttributes() const
{
    std::map<std::string, std::string> attributes;
    if (mCurrent >= 0) {
        // insert never overwrites, so for a repeated name the first value is kept.
        for (const auto& attribute : mElements[mCurrent].attributes)
            attributes.insert(attribute);
    }
    return attributes;
}

std::string ofXml::getAttribute(const std::string& name) const
{
    if (mCurrent >= 0) {
        for (const auto& attribute : mElements[mCurrent].attributes) {
            if (attribute.first == name)
                return attribute.second;
        }
    }
    return std::string();
}
