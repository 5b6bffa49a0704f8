// libFuzzer target for the XML reader: any text is a tree or nothing. Every element of a tree
// is visited, and Child finds the first child of each name.
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "testing/FuzzInput.h"

using orv::platform::XmlElement;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto root = orv::platform::XmlDocument::Parse(orv::testing::FuzzText(data, size));
    if (!root) return 0;
    std::vector<const XmlElement*> open{&*root};
    while (!open.empty()) {
        const XmlElement* element = open.back();
        open.pop_back();
        for (const XmlElement& child : element->children) {
            const XmlElement* first = element->Child(child.name);
            if (!first || first->name != child.name) __builtin_trap();
            open.push_back(&child);
        }
    }
    return 0;
}
