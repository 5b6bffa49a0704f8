#pragma once
#include <string>
#include <string_view>

namespace orv::platform {

// Outside text made safe to write to a log or a terminal: control characters become "\n",
// "\r", "\t" or "\xNN", a backslash "\\", and bytes that are not UTF-8 "\xNN". With
// `keepLineBreaks` a line break stays but every following line is indented by two spaces,
// so the text cannot start a line that reads as a log entry of its own.
std::string EscapeText(std::string_view text, bool keepLineBreaks = false);

}  // namespace orv::platform
