/*
 * Turns XML text into a tree of owned XmlElement values. Parse loads the text with pugixml,
 * measures the nesting with ElementDepth and only then runs the recursive Convert, so the limit
 * also bounds how deep that recursion goes.
 */
#include "platform/xml/XmlDocument.h"

#include <algorithm>

#include <pugixml.hpp>

namespace orv::platform {

namespace {

XmlElement Convert(const pugi::xml_node& node) {
    XmlElement element{node.name(), node.child_value(), {}};
    for (const pugi::xml_node& child : node.children()) {
        // Comments and text nodes get no entry in children; the element's text was already taken
        // through child_value.
        if (child.type() == pugi::node_element) element.children.push_back(Convert(child));
    }
    return element;
}

pugi::xml_node ElementFrom(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// The deepest nesting of elements under and including `root`, stopping once it exceeds limit.
int ElementDepth(const pugi::xml_node& root, int limit) {
    int depth = 1;
    int deepest = 1;
    pugi::xml_node node = root;
    while (deepest <= limit) {
        if (pugi::xml_node child = ElementFrom(node.first_child())) {
            node = child;
            deepest = std::max(deepest, ++depth);
            continue;
        }
        // Climbs until a node has an element after it. With r holding a and c, and a holding b,
        // the walk goes from b (depth 3) up to a and on to c at depth 2; reaching root ends it.
        while (node != root && !ElementFrom(node.next_sibling())) {
            node = node.parent();
            --depth;
        }
        if (node == root) break;
        node = ElementFrom(node.next_sibling());
    }
    return deepest;
}

}  // namespace

const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const XmlElement& child : children) {
        if (child.name == childName) return &child;
    }
    return nullptr;
}

std::optional<XmlElement> XmlDocument::Parse(std::string_view text, int maxDepth) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
    const pugi::xml_node root = document.document_element();
    if (!root || ElementDepth(root, maxDepth) > maxDepth) return std::nullopt;
    return Convert(root);
}

}  // namespace orv::platform
