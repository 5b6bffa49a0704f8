#pragma once
#include <string>

namespace orv::platform {

// The device's clipboard for text. Main thread only.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // False (logged) when the text could not be put on the clipboard.
    virtual bool SetText(const std::string& text) = 0;
    // Empty when the clipboard holds no text.
    virtual std::string GetText() const = 0;

    // The implementation the game uses: SDL's clipboard unless SetShared replaced it.
    static Clipboard& Shared();
    // nullptr restores SDL's clipboard.
    static void SetShared(Clipboard* clipboard);
};

}  // namespace orv::platform
