/*
 * Picks the process-wide URL opener: one SDL opener made on first use, or the caller-owned
 * replacement in g_override.
 */
#include "platform/native/UrlOpener.h"

#include "platform/native/SdlUrlOpener.h"

namespace orv::platform {

namespace {
UrlOpener* g_override = nullptr;
}

UrlOpener& UrlOpener::Shared() {
    static SdlUrlOpener desktop;
    return g_override ? *g_override : desktop;
}

void UrlOpener::SetShared(UrlOpener* opener) { g_override = opener; }

}  // namespace orv::platform
