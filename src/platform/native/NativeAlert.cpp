/*
 * Selects the process-wide alert; a replacement is held by plain pointer, so it must outlive its
 * use here.
 */
#include "platform/native/NativeAlert.h"

#include "platform/native/SdlNativeAlert.h"

namespace orv::platform {

namespace {
NativeAlert* g_override = nullptr;
}

NativeAlert& NativeAlert::Shared() {
    static SdlNativeAlert desktop;
    return g_override ? *g_override : desktop;
}

void NativeAlert::SetShared(NativeAlert* alert) { g_override = alert; }

}  // namespace orv::platform
