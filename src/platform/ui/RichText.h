#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"

namespace orv::platform::ui {

// A run of text in one style, or one inline picture.
struct RichSpan {
    std::string text;
    std::optional<Color> color;  // none: the text element's colour
    int size = 0;                // 0: the text element's font size
    bool bold = false;
    int sprite = -1;             // >= 0: the inline picture at this index of the sheet

    bool SameStyle(const RichSpan& o) const { return color == o.color && size == o.size && bold == o.bold; }
};

// Splits markup into spans. Understood tags: <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, </color>, <b>, </b>, <size=N>, </size>, <sprite=N>, and <noparse>, whose text
// up to </noparse> (or the end) is literal. Anything else, including malformed or unbalanced
// tags, is kept as literal text.
class RichText {
public:
    static std::vector<RichSpan> Parse(std::string_view markup);
    // `text` as markup that shows it literally: every '<' is wrapped in <noparse>.
    static std::string Escape(std::string_view text);
    // One span holding the whole text as it is.
    static std::vector<RichSpan> Plain(std::string_view text);
};

}  // namespace orv::platform::ui
