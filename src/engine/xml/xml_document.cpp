// XML documents on pugixml. Nodes hold the pugixml node pointer behind an opaque
// pointer, and share the document so they never outlive the tree they point into.
#include "platform/xml.h"

#include <pugixml.hpp>

#include <algorithm>

namespace fg {

namespace detail {

struct XmlDocumentData {
    pugi::xml_document document;
};

struct XmlAccess {
    static XmlNode make(std::shared_ptr<const XmlDocumentData> doc, pugi::xml_node node) {
        XmlNode n;
        if (!node) return n;
        n.doc_ = std::move(doc);
        n.node_ = node.internal_object();
        return n;
    }
    static pugi::xml_node node(const XmlNode& n) {
        return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(n.node_)));
    }
    static const std::shared_ptr<const XmlDocumentData>& doc(const XmlNode& n) { return n.doc_; }
};

}  // namespace detail

using detail::XmlAccess;

namespace {

// A walk in document order that keeps its place in the tree itself, not on the call stack:
// a table with hundreds of thousands of nested elements must not overflow it.
void appendText(pugi::xml_node root, std::string& out) {
    pugi::xml_node c = root.first_child();
    while (c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        if (c.type() == pugi::node_element && c.first_child()) {
            c = c.first_child();
            continue;
        }
        while (c != root && !c.next_sibling()) c = c.parent();
        if (c == root) break;
        c = c.next_sibling();
    }
}

// Line and column (both from 1) of a byte offset, for error messages people can follow.
std::string position(std::string_view text, std::ptrdiff_t offset) {
    const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') { ++line; column = 1; }
        else ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string XmlNode::name() const { return node_ ? XmlAccess::node(*this).name() : std::string(); }

std::string XmlNode::innerText() const {
    std::string text;
    if (node_) appendText(XmlAccess::node(*this), text);
    return text;
}

XmlNode XmlNode::child(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node c = XmlAccess::node(*this).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return XmlAccess::make(doc_, c);
    return {};
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> found;
    if (!node_) return found;
    for (pugi::xml_node c = XmlAccess::node(*this).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) found.push_back(XmlAccess::make(doc_, c));
    return found;
}

XmlDocument::XmlDocument() : data_(std::make_shared<detail::XmlDocumentData>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::parse(std::string_view text) {
    XmlDocument doc;
    const pugi::xml_parse_result result =
        doc.data_->document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result)
        throw XmlError(std::string("XML is not well-formed: ") + result.description() + " at " +
                       position(text, result.offset));
    if (!doc.data_->document.document_element()) throw XmlError("XML is not well-formed: no root element");
    return doc;
}

std::vector<XmlNode> XmlDocument::selectNodes(std::string_view xpath) const {
    const std::string query(xpath);
    pugi::xpath_node_set set;
    try {
        set = data_->document.select_nodes(query.c_str());
    } catch (const pugi::xpath_exception& e) {
        throw XmlError("XPath '" + query + "' cannot be used: " + e.what());
    }
    set.sort();  // document order, whatever order the evaluation produced
    std::vector<XmlNode> found;
    found.reserve(set.size());
    for (const pugi::xpath_node& n : set)
        if (n.node() && n.node().type() == pugi::node_element) found.push_back(XmlAccess::make(data_, n.node()));
    return found;
}

XmlNode XmlDocument::documentElement() const { return XmlAccess::make(data_, data_->document.document_element()); }

}  // namespace fg
