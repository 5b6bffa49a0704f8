#pragma once
#include <string>
#include <vector>

#include "platform/native/UrlOpener.h"

namespace orv::platform {

// Records every URL it is asked to open and reports success.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }

    std::vector<std::string> opened;
};

}  // namespace orv::platform
