/*
 * Loads XML from buffers in memory and checks path navigation with setTo, attribute reading and
 * entity decoding. It also checks that damaged documents, or documents with a document type or
 * entities, are refused and leave no document behind. The helper loaded expects a successful load.
 * The helper expectRefused expects a failed load and then checks that navigation fails and that
 * the attributes and the name are empty.
 */
#include "ofXml.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A root element with a version attribute and three empty child elements that carry attributes.
const char* const kArtwork =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<mirovane_artwork version=\"3\">\n"
    "    <canvas filename=\"canvas.png\" />\n"
    "    <scene thumb=\"scene_thumb.png\" width=\"1920\" height=\"1080\" bg_color=\"0, 0, 0, 255\" />\n"
    "    <viewport symmetry_type=\"KALEIDO_HEXAGON\" ang2=\"0\" glow_intensity=\"1\" is_paused=\"false\" />\n"
    "</mirovane_artwork>\n";

// A failed load still returns the empty document after the test has been marked as failed.
ofXml loaded(const std::string& text)
{
    ofXml xml;
    EXPECT_TRUE(xml.load(ofBuffer(text))) << text;
    return xml;
}

// A document the reader must refuse, leaving nothing to read.
void expectRefused(const std::string& text)
{
    ofXml xml;
    EXPECT_FALSE(xml.load(ofBuffer(text))) << text;
    // Navigation fails even to the name of the root the text would have had.
    EXPECT_FALSE(xml.setTo("r"));
    EXPECT_TRUE(xml.getAttributes().empty());
    EXPECT_EQ(xml.getName(), "");
}

} // namespace

TEST(Xml, ReadsTheAttributesOfElementsReachedByPath)
{
    ofXml xml = loaded(kArtwork);
    // After a load, the current element is the root.
    EXPECT_EQ(xml.getName(), "mirovane_artwork");
    EXPECT_EQ(xml.getAttribute("version"), "3");

    // Each path starts again from the root, whichever element is current.
    ASSERT_TRUE(xml.setTo("mirovane_artwork//scene"));
    EXPECT_EQ(xml.getAttributes(),
              (std::map<std::string, std::string>{{"thumb", "scene_thumb.png"},
                                                  {"width", "1920"},
                                                  {"height", "1080"},
                                                  {"bg_color", "0, 0, 0, 255"}}));
    // An attribute that is absent reads as empty text.
    EXPECT_EQ(xml.getAttribute("filename"), "");

    ASSERT_TRUE(xml.setTo("mirovane_artwork//canvas"));
    // The map that is returned can be indexed by attribute name.
    EXPECT_EQ(xml.getAttributes()["filename"], "canvas.png");

    ASSERT_TRUE(xml.setTo("mirovane_artwork//viewport"));
    EXPECT_EQ(xml.getAttribute("symmetry_type"), "KALEIDO_HEXAGON");

    // A path naming only the root goes back up to it.
    ASSERT_TRUE(xml.setTo("mirovane_artwork"));
    EXPECT_EQ(xml.getAttributes(), (std::map<std::string, std::string>{{"version", "3"}}));
}

TEST(Xml, PathRules)
{
    // Root a holds b1, which contains c "deep", then c "child", then b2, which contains d.
    const std::string text =
        "<a n='root'><b n='b1'><c n='deep'/></b><c n='child'/><b n='b2'><d n='d'/></b></a>";
    struct Case
    {
        const char* path;
        const char* found;  // the n attribute of the element reached; null: not found
    };
    // A single slash at either end is ignored, and "/" steps only to direct children. "//"
    // searches descendants in document order, so "a//c" finds "deep" before "child". "a/b/d"
    // reaches d inside b2, the second b, so each b is tried. A path must start at the root's name.
    // A "//" with nothing after it finds nothing.
    const Case cases[] = {
        {"a", "root"},          {"/a", "root"},         {"a/", "root"},
        {"a/b", "b1"},          {"a/c", "child"},       {"a//c", "deep"},
        {"a//d", "d"},          {"a/b/d", "d"},         {"//c", "deep"},
        {"//a", "root"},        {"a/b//c", "deep"},     {"a/d", nullptr},
        {"b", nullptr},         {"a/x", nullptr},       {"", nullptr},
        {"a//", nullptr},       {"//", nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh document at b1, so a failed path can be seen to leave b1
        // current.
        ofXml xml = loaded(text);
        ASSERT_TRUE(xml.setTo("a/b"));
        EXPECT_EQ(xml.setTo(c.path), c.found != nullptr) << c.path;
        // A path that finds nothing keeps the current element.
        EXPECT_EQ(xml.getAttribute("n"), c.found ? c.found : "b1") << c.path;
    }
}

TEST(Xml, DecodesBuiltInEntitiesAndCharacterReferences)
{
    // &#92; is a backslash and &#x41; is A, while raw UTF-8 bytes pass through unchanged.
    ofXml xml = loaded("<r path=\"C:&#92;Bilder &amp; &lt;Kunst&gt; &quot;x&quot; &apos;y&apos; "
                       "&#x41;\xC3\xA9\"/>");
    EXPECT_EQ(xml.getAttribute("path"), "C:\\Bilder & <Kunst> \"x\" 'y' A\xC3\xA9");
}

TEST(Xml, DamagedDocumentsAreRefused)
{
    // Refused in turn: empty text, plain text, an unclosed element, a repeated attribute, two
    // roots, an unquoted value, and undefined entities in text and in an attribute.
    for (const char* text : {"", "not xml", "<r>", "<r a='1' a='2'/>", "<r/><s/>", "<r a=1/>",
                             "<r>&undefined;</r>", "<r a='&undefined;'/>"})
        expectRefused(text);

    // A refused load also drops the document that was loaded before.
    ofXml xml = loaded(kArtwork);
    // An unfinished tag makes the load fail and drops the artwork loaded before.
    EXPECT_FALSE(xml.load(ofBuffer(std::string("<mirovane_artwork"))));
    EXPECT_FALSE(xml.setTo("mirovane_artwork"));
    EXPECT_TRUE(xml.getAttributes().empty());
}

TEST(Xml, HostileDocumentsExpandNothing)
{
    // Nested entities that would grow to a billion bytes, in an attribute and in text.
    std::string laughs = "<?xml version='1.0'?>\n<!DOCTYPE r [\n<!ENTITY l0 'lol'>\n";
    // Each entity li consists of ten references to the one before it, so l9 stands for ten to the
    // ninth copies of l0.
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " '";
        for (int k = 0; k < 10; ++k)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "'>\n";
    }
    laughs += "]>\n<r a='&l9;'>&l9;</r>\n";
    expectRefused(laughs);

    // External entities and an external document type pointing at a real local file.
    const QString secretPath = testenv::homePath() + "/secret.txt";
    // A real local file that an external entity can name.
    ASSERT_TRUE(testenv::writeFile(secretPath, "top secret"));
    const std::string secret = "file://" + secretPath.toStdString();
    // This file declares a parameter entity whose expansion declares e as an external entity.
    ASSERT_TRUE(testenv::writeFile(testenv::homePath() + "/evil.dtd",
                                   "<!ENTITY % all \"<!ENTITY e SYSTEM 'file:///etc/hostname'>\">%all;"));
    const std::string evilDtd = "file://" + testenv::homePath().toStdString() + "/evil.dtd";

    // A general entity that names the local file.
    expectRefused("<!DOCTYPE r [<!ENTITY e SYSTEM '" + secret + "'>]><r a='x'>&e;</r>");
    // A parameter entity that pulls in the outside DTD.
    expectRefused("<!DOCTYPE r [<!ENTITY % p SYSTEM '" + evilDtd + "'>%p;]><r>&e;</r>");
    expectRefused("<!DOCTYPE r SYSTEM '" + evilDtd + "'><r>&e;</r>");
    // Even a plain internal entity is refused, as is a bare DOCTYPE with nothing in it.
    expectRefused("<!DOCTYPE r [<!ENTITY e 'inner'>]><r a='&e;'/>");
    expectRefused("<!DOCTYPE r><r/>");
}
