#pragma once
// XML documents: parse a text, select elements with an XPath expression, read the
// names and inner texts of elements and their children.
//
//   fg::XmlDocument doc = fg::XmlDocument::parse(text);   // throws fg::XmlError
//   for (const fg::XmlNode& data : doc.selectNodes("Localizing/Data"))
//       if (fg::XmlNode id = data.child("UniqueID")) use(id.innerText());
//
// Nodes share ownership of their document, so a node stays valid after the document
// object that produced it is gone. Main thread only.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

// A text that is not well-formed XML, or an XPath expression that cannot be compiled.
// The message says what is wrong and where (line and column of the text).
struct XmlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace detail {
struct XmlDocumentData;
struct XmlAccess;
}

// An element of a document, or an empty node (reads as false, has no name, no text and
// no children).
class XmlNode {
public:
    XmlNode() = default;

    explicit operator bool() const { return node_ != nullptr; }
    // The element's name; empty for an empty node.
    std::string name() const;
    // Every character data of the element and its descendants, in document order, with
    // entities decoded (what .innerText means in the usual DOMs); markup is left out.
    std::string innerText() const;
    // The first child element called `name`, or an empty node.
    XmlNode child(std::string_view name) const;
    // Every child element, in document order.
    std::vector<XmlNode> children() const;

private:
    friend struct detail::XmlAccess;
    std::shared_ptr<const detail::XmlDocumentData> doc_;
    const void* node_ = nullptr;
};

class XmlDocument {
public:
    // An empty document: no elements; every selection is empty.
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Parses a whole document. A text without a root element, with unclosed or
    // mismatched tags, or with anything else that is not well-formed throws XmlError.
    [[nodiscard]] static XmlDocument parse(std::string_view text);

    // The elements an XPath expression selects, evaluated from the document node, in
    // document order ("Localizing/Data": every Data child of the root Localizing).
    // Selected nodes that are not elements (attributes, text) are left out. A malformed
    // expression throws XmlError.
    std::vector<XmlNode> selectNodes(std::string_view xpath) const;
    // The root element, or an empty node for an empty document.
    XmlNode documentElement() const;

private:
    std::shared_ptr<detail::XmlDocumentData> data_;
};

}  // namespace fg
