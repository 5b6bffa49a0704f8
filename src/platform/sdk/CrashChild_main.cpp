// Test helper: `orv_crash_child DATA_DIR CRUMB...` installs the crash reporter, leaves each
// CRUMB as a breadcrumb, prints "ready" and waits to be killed.
#include <cstdio>

#include <unistd.h>

#include "platform/sdk/CrashReporter.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    orv::platform::CrashReporter::Install(argv[1]);
    for (int i = 2; i < argc; ++i) orv::platform::CrashReporter::AddBreadcrumb(argv[i]);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) ::pause();
}
