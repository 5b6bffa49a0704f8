/*
 * Picks the process-wide runner: one POSIX runner made on first use, or the replacement in
 * g_override, which the caller keeps alive.
 */
#include "platform/native/ProcessRunner.h"

#include "platform/native/PosixProcessRunner.h"

namespace orv::platform {

namespace {
ProcessRunner* g_override = nullptr;
}

ProcessRunner& ProcessRunner::Shared() {
    static PosixProcessRunner desktop;
    return g_override ? *g_override : desktop;
}

void ProcessRunner::SetShared(ProcessRunner* runner) { g_override = runner; }

}  // namespace orv::platform
