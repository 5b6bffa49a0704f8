/*
 * Turns markup into styled spans in one left-to-right pass, and wraps plain text so that it parses
 * back to itself. Parse gathers literal characters in a pending buffer; a recognised tag first
 * flushes that buffer as a span in the style in force, and only then changes the style. Whatever
 * is not accepted as a tag falls through to the buffer, so bad markup shows as typed.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <charconv>

namespace orv::platform::ui {
namespace {

// The whole string must be a number: from_chars stops at the first foreign character, so "12px"
// ends early and is rejected, as are empty, negative and overflowing input.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

}  // namespace

std::vector<RichSpan> RichText::Plain(std::string_view text) {
    std::vector<RichSpan> spans;
    if (!text.empty()) {
        RichSpan span;
        span.text = std::string(text);
        spans.push_back(std::move(span));
    }
    return spans;
}

std::string RichText::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Even a literal "</noparse>" survives this: its '<' sits inside the pair, and the
        // remaining "/noparse>" can no longer open a tag.
        if (c == '<') {
            escaped += "<noparse><</noparse>";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::vector<RichSpan> RichText::Parse(std::string_view markup) {
    std::vector<RichSpan> spans;
    std::vector<Color> colors;
    std::vector<int> sizes;
    // A depth rather than a flag, so in "<b><b>x</b>y</b>" the y is still bold.
    int bold = 0;
    std::string pending;

    auto style = [&] {
        RichSpan s;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = bold > 0;
        return s;
    };
    // Has to run before any style change, because it stamps the pending text with the style of
    // this moment. Equal neighbours merge, so "a<b></b>b" gives one span; a sprite span never
    // absorbs text.
    auto flush = [&] {
        if (pending.empty()) return;
        RichSpan s = style();
        s.text = std::move(pending);
        pending.clear();
        if (!spans.empty() && spans.back().sprite < 0 && spans.back().SameStyle(s)) {
            spans.back().text += s.text;
        } else {
            spans.push_back(std::move(s));
        }
    };
    // Applies one tag; false when it is not a tag we understand here.
    auto apply = [&](std::string_view tag) -> bool {
        if (tag == "b") { flush(); ++bold; return true; }
        if (tag == "/b") { if (bold == 0) return false; flush(); --bold; return true; }
        if (tag == "/color") { if (colors.empty()) return false; flush(); colors.pop_back(); return true; }
        if (tag == "/size") { if (sizes.empty()) return false; flush(); sizes.pop_back(); return true; }
        if (tag.starts_with("color=")) {
            std::string_view v = tag.substr(6);
            // The length check keeps a lone quote, which is both front and back, from being
            // stripped.
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            auto c = v.starts_with('#') ? Color::FromHex(v) : Color::FromName(v);
            if (!c) return false;
            flush();
            colors.push_back(*c);
            return true;
        }
        if (tag.starts_with("size=")) {
            auto n = ParseInt(tag.substr(5));
            // Zero is refused because a span size of 0 already means the text element's own size.
            if (!n || *n == 0) return false;
            flush();
            sizes.push_back(*n);
            return true;
        }
        if (tag.starts_with("sprite=")) {
            auto n = ParseInt(tag.substr(7));
            if (!n) return false;
            flush();
            RichSpan s = style();
            s.sprite = *n;
            spans.push_back(std::move(s));
            return true;
        }
        return false;
    };

    static constexpr std::string_view kNoParse = "<noparse>", kNoParseEnd = "</noparse>";
    size_t i = 0;
    while (i < markup.size()) {
        if (markup.substr(i).starts_with(kNoParse)) {
            const size_t begin = i + kNoParse.size();
            // Without a closing tag find returns npos, which is clamped to the end, so the rest of
            // the markup becomes literal.
            const size_t end = std::min(markup.find(kNoParseEnd, begin), markup.size());
            pending += markup.substr(begin, end - begin);
            i = std::min(end + kNoParseEnd.size(), markup.size());
            continue;
        }
        if (markup[i] == '<') {
            size_t close = markup.find('>', i + 1);
            size_t nextOpen = markup.find('<', i + 1);
            // A tag must close before the next '<'. In "a < b <b>c" the first '<' therefore stays
            // literal, while the real tag after it still works.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                apply(markup.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        pending += markup[i++];
    }
    flush();
    return spans;
}

}  // namespace orv::platform::ui
