/*
 * Checks XmlDocument::Parse on a small document, on both sides of the depth limit and on malformed
 * input, with Nested building a chain of elements of a chosen depth.
 */
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace orv::platform {
namespace {

std::string Nested(int depth, const std::string& inner = "x") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

TEST(XmlDocument, ReadsElementsTextAndChildrenInOrder) {
    const auto root = XmlDocument::Parse("<?xml version=\"1.0\"?><r><item><c>EUR</c></item><!-- note --><item/></r>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "r");
    ASSERT_EQ(root->children.size(), 2u);
    ASSERT_NE(root->children[0].Child("c"), nullptr);
    EXPECT_EQ(root->children[0].Child("c")->text, "EUR");
    // The second child is the empty item: the comment between the two yields no element.
    EXPECT_EQ(root->children[1].Child("c"), nullptr);
}

TEST(XmlDocument, RefusesBrokenTextAndNestingBeyondTheLimit) {
    // Exactly 64 levels still pass.
    EXPECT_TRUE(XmlDocument::Parse(Nested(kMaxXmlDepth)));
    // Siblings and text do not add depth.
    EXPECT_TRUE(XmlDocument::Parse("<r>" + Nested(kMaxXmlDepth - 1) + Nested(kMaxXmlDepth - 1) + "</r>"));
    EXPECT_FALSE(XmlDocument::Parse(Nested(kMaxXmlDepth + 1)));
    EXPECT_FALSE(XmlDocument::Parse(Nested(200000)));
    // The last sample stops before the closing bracket of its end tag, so it is malformed whatever
    // its bytes are.
    for (const std::string text : {"", "<r>", "<r></s>", "plain text", "<r>\xff\xfe</r"}) {
        EXPECT_FALSE(XmlDocument::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace orv::platform
