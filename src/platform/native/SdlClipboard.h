#pragma once
#include "platform/native/Clipboard.h"

namespace orv::platform {

// SDL's clipboard: the desktop's own, once SDL's video has started.
class SdlClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    std::string GetText() const override;
};

}  // namespace orv::platform
