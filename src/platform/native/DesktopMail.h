#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/native/ProcessRunner.h"

namespace orv::platform {

// A mail to open in the desktop's mail program.
struct MailDraft {
    std::string recipient;
    std::string subject;
    std::string body;
    // Empty: nothing attached.
    std::filesystem::path attachment;
};

// The desktop's mail composer through xdg-email, the desktop helper that can attach a file.
class DesktopMail {
public:
    static constexpr const char* kHelper = "xdg-email";

    explicit DesktopMail(ProcessRunner& runner) : runner_(runner) {}

    // Whether the helper is installed.
    bool CanAttach() const { return runner_.Exists(kHelper); }
    // Opens a new mail with the draft's fields filled in; false when the helper could not
    // be started.
    bool Compose(const MailDraft& draft) { return runner_.Start(Arguments(draft)); }
    // The helper's argument vector for `draft`.
    static std::vector<std::string> Arguments(const MailDraft& draft);

private:
    ProcessRunner& runner_;
};

}  // namespace orv::platform
