#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

// One element of a parsed document: its name, its text (the element's own character data)
// and its child elements in document order.
struct XmlElement {
    std::string name;
    std::string text;
    std::vector<XmlElement> children;

    // The first child named `childName`, or null.
    const XmlElement* Child(std::string_view childName) const;
};

// Deepest nesting of elements that XmlDocument::Parse admits by default.
inline constexpr int kMaxXmlDepth = 64;

// Reads XML text (pugixml).
class XmlDocument {
public:
    // The root element; nullopt when the text is not well-formed XML, has no element, or
    // nests elements deeper than maxDepth (the root is depth 1). The depth is measured
    // without recursion before the tree is converted, so hostile nesting costs no stack.
    static std::optional<XmlElement> Parse(std::string_view text, int maxDepth = kMaxXmlDepth);
};

}  // namespace orv::platform
