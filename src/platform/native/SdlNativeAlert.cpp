/*
 * Turns an alert request into a modal SDL message box with an OK button and an optional Cancel
 * button, then calls the handler once with the outcome, on the calling thread and before Show
 * returns.
 */
#include "platform/native/SdlNativeAlert.h"

#include <SDL.h>

#include <string>

#include "platform/log/Log.h"

namespace orv::platform {

void SdlNativeAlert::Show(const AlertRequest& request, ResultHandler onResult) {
    const bool hasCancel = !request.cancelLabel.empty();
    // The answer when the box fails or reports neither button: Cancel if it was offered, else Ok,
    // so the caller is not told of a button it did not ask for.
    const AlertButton dismissed = hasCancel ? AlertButton::Cancel : AlertButton::Ok;

    SDL_MessageBoxButtonData buttons[2] = {};
    int count = 0;
    if (hasCancel) {
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(AlertButton::Cancel),
                            request.cancelLabel.c_str()};
    }
    Uint32 okFlags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    // With a single button, Escape has to press Ok.
    if (!hasCancel) okFlags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[count++] = {okFlags, static_cast<int>(AlertButton::Ok), request.okLabel.c_str()};

    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = request.title.c_str();
    box.message = request.message.c_str();
    box.numbuttons = count;
    box.buttons = buttons;

    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        Log::Error(std::string("Native alert could not be shown: ") + SDL_GetError());
        onResult(dismissed);
        return;
    }
    if (pressed == static_cast<int>(AlertButton::Ok)) {
        onResult(AlertButton::Ok);
    } else if (pressed == static_cast<int>(AlertButton::Cancel)) {
        onResult(AlertButton::Cancel);
    } else {
        onResult(dismissed);
    }
}

}  // namespace orv::platform
