// libFuzzer target for the crash file of a previous run: any content is taken over as one
// pending report with the same bytes, and the handlers of this run are installed and removed.
#include <fstream>
#include <iterator>

#include "platform/sdk/CrashReporter.h"
#include "testing/FuzzInput.h"

using orv::platform::CrashReporter;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = orv::testing::FuzzText(data, size);
    const auto folder = orv::testing::FuzzFolder();
    orv::testing::WriteFuzzFile(CrashReporter::kCrashFileName, bytes);
    CrashReporter::Install(folder);
    CrashReporter::Uninstall();
    const auto reports = CrashReporter::PendingReports(folder);
    if (reports.size() != 1 || std::filesystem::exists(folder / CrashReporter::kCrashFileName)) __builtin_trap();
    std::ifstream in(reports.front(), std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (kept != bytes) __builtin_trap();
    std::filesystem::remove(reports.front());
    return 0;
}
