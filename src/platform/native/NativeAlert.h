#pragma once
#include <functional>
#include <string>

namespace orv::platform {

enum class AlertButton { Ok, Cancel };

// One modal dialog: a title, a message, an accept button and an optional cancel button.
struct AlertRequest {
    std::string title;
    std::string message;
    std::string okLabel;
    std::string cancelLabel;  // empty: no cancel button
};

// The device's native alert dialog.
class NativeAlert {
public:
    using ResultHandler = std::function<void(AlertButton pressed)>;

    virtual ~NativeAlert() = default;

    // Shows `request` and calls `onResult` once, on the calling thread, with the button
    // the player pressed. A dialog closed without a button (or one that cannot be shown)
    // reports Cancel when it has a cancel button and Ok otherwise.
    virtual void Show(const AlertRequest& request, ResultHandler onResult) = 0;

    // The implementation the game uses: the SDL message box unless SetShared replaced it.
    static NativeAlert& Shared();
    // nullptr restores the SDL message box.
    static void SetShared(NativeAlert* alert);
};

}  // namespace orv::platform
