/*
 * Selects the process-wide clipboard: the replacement if set, which stays owned by its caller,
 * otherwise one static SdlClipboard.
 */
#include "platform/native/Clipboard.h"

#include "platform/native/SdlClipboard.h"

namespace orv::platform {

namespace {
Clipboard* g_override = nullptr;
}

Clipboard& Clipboard::Shared() {
    static SdlClipboard desktop;
    return g_override ? *g_override : desktop;
}

void Clipboard::SetShared(Clipboard* clipboard) { g_override = clipboard; }

}  // namespace orv::platform
