#pragma once
#include <cstddef>
#include <vector>

#include "platform/native/NativeAlert.h"

namespace orv::platform {

// Keeps every requested dialog open until a test presses one of its buttons.
class RecordingNativeAlert : public NativeAlert {
public:
    struct Shown {
        AlertRequest request;
        ResultHandler onResult;
        bool answered = false;
    };

    void Show(const AlertRequest& request, ResultHandler onResult) override;

    const std::vector<Shown>& Alerts() const { return shown_; }
    // Presses `button` on dialog `index`; a dialog can be answered once, and Cancel only
    // when it has a cancel button. Throws std::logic_error otherwise.
    void Press(size_t index, AlertButton button);

private:
    std::vector<Shown> shown_;
};

}  // namespace orv::platform
