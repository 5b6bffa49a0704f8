#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv::server {

// The name a jackpot winner shows in every lobby's winners list and ticker.
class WinnerName {
public:
    static constexpr size_t kMaxLength = 32;  // characters
    static constexpr const char* kAnonymous = "Anonymous Player";

    // Control characters and bidirectional controls removed (a tab or line break counts as a
    // blank), each run of blanks one space and each run of invisible characters (zero-width
    // spaces and joiners, variation selectors, fillers) its first one, trimmed and cut to
    // kMaxLength characters; the anonymous name when nothing visible is left. Nothing when the
    // text holds markup ('<' or '>').
    static std::optional<std::string> Clean(std::string_view text);
};

}  // namespace orv::server
