/*
 * Turns free text into a display name: UTF-8 is decoded to code points, each is put in one of four
 * classes, and what is kept is encoded again. Clean() drives this and holds back runs of blanks
 * and invisible characters until a visible one follows. Counting code points rather than bytes
 * keeps the length limit from cutting through a character.
 */
#include "server/WinnerName.h"

#include <cstdint>
#include <vector>

namespace orv::server {

namespace {

enum class Class { Visible, Blank, Invisible, Removed };

Class Classify(char32_t c) {
    // Must come before the control range below, which includes tab and the line breaks and would
    // remove them, joining the words on either side.
    if (c == '\t' || c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029) return Class::Blank;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return Class::Removed;
    // Bidirectional marks, embeddings, overrides and isolates; interlinear annotation marks.
    if (c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
        (c >= 0xFFF9 && c <= 0xFFFB)) {
        return Class::Removed;
    }
    if (c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
        c == 0x3000) {
        return Class::Blank;
    }
    if (c == 0xAD || c == 0x34F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
        (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200D) || (c >= 0x2060 && c <= 0x2064) ||
        c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
        (c >= 0xE0000 && c <= 0xE0FFF)) {
        return Class::Invisible;
    }
    return Class::Visible;
}

// The code points of UTF-8 text; a malformed sequence is skipped byte by byte.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length; 0 marks a stray continuation byte or an
        // impossible lead such as 0xFF.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        // Strips the length bits. For C3 BC the mask 0x7F >> 2 = 0x1F leaves 3, and the next byte
        // makes it (3 << 6) | 0x3C = 0xFC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length; anything below is an overlong form.
        // Clean() searches the raw bytes for '<', so without this check C0 BC would pass that
        // search and then decode to '<'.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

// Relies on Decode() having ruled out surrogates and values above 0x10FFFF, as it checks for
// neither.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::string> WinnerName::Clean(std::string_view text) {
    if (text.find_first_of("<>") != std::string_view::npos) return std::nullopt;
    // Each run of blanks and invisible characters between visible ones becomes one space when
    // it holds a blank, else its first character; runs at either end are dropped.
    std::vector<char32_t> kept;
    bool runHasBlank = false;
    char32_t runFirst = 0;
    size_t visible = 0;
    for (const char32_t c : Decode(text)) {
        const Class kind = Classify(c);
        // Skipped without ending the run, so blanks on both sides of a removed character still
        // merge into one space.
        if (kind == Class::Removed) continue;
        if (kind != Class::Visible) {
            runHasBlank = runHasBlank || kind == Class::Blank;
            // 0 can stand for "no run" because U+0000 is classed as Removed and never gets here.
            if (runFirst == 0) runFirst = c;
            continue;
        }
        if (runFirst != 0 && !kept.empty()) kept.push_back(runHasBlank ? U' ' : runFirst);
        runHasBlank = false;
        runFirst = 0;
        // The run's character counts towards the limit too. With 31 kept, a space takes place 32,
        // the loop ends here and the trimming below takes the space off again; with 32 kept it
        // makes 33, which the resize cuts.
        if (kept.size() >= kMaxLength) break;
        kept.push_back(c);
        ++visible;
    }
    if (kept.size() > kMaxLength) kept.resize(kMaxLength);
    while (!kept.empty() && Classify(kept.back()) != Class::Visible) kept.pop_back();
    if (visible == 0) return std::string(kAnonymous);
    std::string name;
    for (const char32_t c : kept) Encode(c, name);
    return name;
}

}  // namespace orv::server
