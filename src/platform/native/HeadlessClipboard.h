#pragma once
#include <string>

#include "platform/native/Clipboard.h"

namespace orv::platform {

// The clipboard of a run without a desktop: it keeps the last text put on it.
class HeadlessClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override {
        text_ = text;
        return true;
    }
    std::string GetText() const override { return text_; }

private:
    std::string text_;
};

}  // namespace orv::platform
