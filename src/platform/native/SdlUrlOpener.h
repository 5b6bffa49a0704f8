#pragma once
#include "platform/native/UrlOpener.h"

namespace orv::platform {

// SDL_OpenURL: the desktop's default browser.
class SdlUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace orv::platform
