// XML parsing and selection: document order, inner text, entities, malformed input.
#include "platform/xml.h"

#include <gtest/gtest.h>

using namespace fg;

namespace {

// Parses small XML literals and checks what comes back through path selection, child lookup and
// inner text. Every test builds its own document, so none depends on another. Together they pin
// the rules that callers lean on: path steps match direct children only, absent nodes are empty
// rather than errors, and unreadable text or a bad path raises XmlError.
TEST(XmlDocument, SelectsTheDataChildrenOfTheRootInDocumentOrder) {
    const XmlDocument doc = XmlDocument::parse(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<Localizing>\n"
        "  <Data><UniqueID>a</UniqueID></Data>\n"
        "  <Other><Data><UniqueID>nested</UniqueID></Data></Other>\n"
        "  <Data id=\"x\"><UniqueID>b</UniqueID><CN>乙</CN></Data>\n"
        "</Localizing>");
    const std::vector<XmlNode> data = doc.selectNodes("Localizing/Data");
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].child("UniqueID").innerText(), "a");
    EXPECT_EQ(data[1].child("UniqueID").innerText(), "b");
    EXPECT_EQ(data[1].child("CN").innerText(), "乙");
    EXPECT_FALSE(data[0].child("CN"));
    // A missing child is an empty node: false in a condition, yet innerText() still answers "", so
    // lookups can be chained without a check in between.
    EXPECT_EQ(data[0].child("CN").innerText(), "");
    EXPECT_EQ(data[1].name(), "Data");
    EXPECT_EQ(doc.documentElement().name(), "Localizing");
}

TEST(XmlDocument, InnerTextJoinsDescendantTextAndDecodesEntities) {
    const XmlDocument doc =
        XmlDocument::parse("<r><t>a &lt;b&gt; &amp; <i>c</i><![CDATA[<d>]]> \\n e</t></r>");
    // The doubled backslash puts a backslash and the letter n into the XML, and both must come
    // back unchanged, not as a line break.
    EXPECT_EQ(doc.selectNodes("r/t").at(0).innerText(), "a <b> & c<d> \\n e");
}

TEST(XmlDocument, NodesOutliveTheDocumentObject) {
    XmlNode node;
    {
        const XmlDocument doc = XmlDocument::parse("<r><t>kept</t></r>");
        node = doc.selectNodes("r/t").at(0);
    }
    EXPECT_EQ(node.innerText(), "kept");
}

TEST(XmlDocument, MalformedTextThrowsWithItsPosition) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // find("") matches at position 0 of any message, so the last case only demands that XmlError
    // is thrown.
    for (const Case& c : {Case{"<r><t>open</r>", "line 1"}, Case{"<r>\n<t></x>\n</r>", "line 2"},
                          Case{"", "element"}, Case{"just text", ""}}) {
        try {
            (void)XmlDocument::parse(c.text);
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const XmlError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(XmlDocument, EmptyDocumentSelectsNothingAndBadXPathThrows) {
    const XmlDocument empty;
    EXPECT_TRUE(empty.selectNodes("Localizing/Data").empty());
    EXPECT_FALSE(empty.documentElement());
    EXPECT_THROW((void)empty.selectNodes("Localizing/[Data"), XmlError);
}

}  // namespace

TEST(XmlDocument, InnerTextOfDeeplyNestedElementsDoesNotExhaustTheStack) {
    constexpr int kDepth = 500000;  // far past what a recursive walk survives on an 8 MB stack
    std::string text = "<Localizing><Data><UniqueID>key";
    for (int i = 0; i < kDepth; ++i) text += "<b>";
    text += "deep";
    for (int i = 0; i < kDepth; ++i) text += "</b>";
    text += "tail</UniqueID></Data></Localizing>";
    const XmlDocument doc = XmlDocument::parse(text);
    const std::vector<XmlNode> data = doc.selectNodes("Localizing/Data");
    ASSERT_EQ(data.size(), 1u);
    // Text before, inside and after the nest must be joined in document order.
    EXPECT_EQ(data[0].child("UniqueID").innerText(), "keydeeptail");
}
