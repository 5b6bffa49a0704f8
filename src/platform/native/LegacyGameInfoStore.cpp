/*
 * Selects the process-wide store: the one given to SetShared, or a file store when that pointer is
 * null.
 */
#include "platform/native/LegacyGameInfoStore.h"

#include "platform/native/LegacyGameInfoFile.h"

namespace orv::platform {

namespace {
LegacyGameInfoStore* g_override = nullptr;
}

LegacyGameInfoStore& LegacyGameInfoStore::Shared() {
    static LegacyGameInfoFile desktop;
    return g_override ? *g_override : desktop;
}

void LegacyGameInfoStore::SetShared(LegacyGameInfoStore* store) { g_override = store; }

}  // namespace orv::platform
