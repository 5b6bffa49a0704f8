/*
 * Parses XML with pugixml and copies the element tree into plain structs, so the result outlives
 * the parser's document.
 */
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

namespace orv::platform {

namespace {

XmlElement Convert(const pugi::xml_node& node) {
    // child_value() gives the first text or CDATA child: text x, a child element, then text y
    // yields x.
    XmlElement element{node.name(), node.child_value(), {}};
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) element.children.push_back(Convert(child));
    }
    return element;
}

}  // namespace

const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const XmlElement& child : children) {
        // The pointer goes into children and is valid until that vector changes.
        if (child.name == childName) return &child;
    }
    return nullptr;
}

std::optional<XmlElement> XmlDocument::Parse(std::string_view text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
    const pugi::xml_node root = document.document_element();
    if (!root) return std::nullopt;
    return Convert(root);
}

}  // namespace orv::platform
