/*
 * Escapes text in one left-to-right pass. Bytes below 0x80 are judged singly, while higher bytes
 * are copied only as a whole well-formed UTF-8 sequence. A byte that starts no such sequence is
 * spelled out alone and the scan resumes at the very next byte, so damage does not swallow valid
 * text behind it.
 */
#include "platform/log/TextEscape.h"

#include <cstdint>
#include <cstdio>

namespace orv::platform {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`; 0 when there is none.
size_t Utf8Length(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    // Read without a size check, so `text` must hold at least one byte.
    const uint8_t lead = byte(0);
    size_t length = 0;
    uint32_t min = 0;
    uint32_t code = 0;
    // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // `min` catches overlong forms that the lead byte lets through: E0 80 AF decodes to 0x2F,
    // below 0x800, and yields 0.
    return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

void AppendHex(std::string& out, uint8_t byte) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    out += hex;
}

}  // namespace

std::string EscapeText(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c >= 0x80) {
            if (const size_t length = Utf8Length(text.substr(i))) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                AppendHex(out, c);
                ++i;
            }
            continue;
        }
        ++i;
        if (c == '\n' && keepLineBreaks) {
            out += "\n  ";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            AppendHex(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace orv::platform
