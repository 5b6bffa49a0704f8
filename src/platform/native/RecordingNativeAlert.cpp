/*
 * Plays the player's part for dialogs: Show just stores a request with its handler, and Press
 * later checks the choice and calls that handler.
 */
#include "platform/native/RecordingNativeAlert.h"

#include <stdexcept>
#include <utility>

namespace orv::platform {

void RecordingNativeAlert::Show(const AlertRequest& request, ResultHandler onResult) {
    shown_.push_back({request, std::move(onResult), false});
}

void RecordingNativeAlert::Press(size_t index, AlertButton button) {
    if (index >= shown_.size()) throw std::logic_error("no such alert");
    Shown& alert = shown_[index];
    if (alert.answered) throw std::logic_error("alert already answered");
    if (button == AlertButton::Cancel && alert.request.cancelLabel.empty()) {
        throw std::logic_error("alert has no cancel button");
    }
    // Marked before the handler runs, so a handler that presses this dialog again gets the
    // exception, not a second answer.
    alert.answered = true;
    // The handler may show another dialog, which can reallocate the list.
    ResultHandler handler = alert.onResult;
    handler(button);
}

}  // namespace orv::platform
