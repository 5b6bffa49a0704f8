/*
 * Builds the xdg-email command line from a draft, with options first, --attach only when a file is
 * set, and the recipient last.
 */
#include "platform/native/DesktopMail.h"

namespace orv::platform {

std::vector<std::string> DesktopMail::Arguments(const MailDraft& draft) {
    std::vector<std::string> arguments{kHelper, "--utf8", "--subject", draft.subject, "--body", draft.body};
    if (!draft.attachment.empty()) {
        arguments.push_back("--attach");
        arguments.push_back(draft.attachment.string());
    }
    arguments.push_back(draft.recipient);
    return arguments;
}

}  // namespace orv::platform
