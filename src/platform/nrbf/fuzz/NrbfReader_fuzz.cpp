// libFuzzer target for the MS-NRBF reader. Any input may be rejected with NrbfError; anything
// else (a crash, a sanitizer report, another exception) is a finding. A graph that was read
// and can be written must read back, and writing it again must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

using orv::platform::nrbf::NrbfError;
using orv::platform::nrbf::NrbfReader;
using orv::platform::nrbf::NrbfWriter;
using orv::platform::nrbf::Value;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string written;
    try {
        written = NrbfWriter::Write(NrbfReader::Read(bytes));
    } catch (const NrbfError&) {
        return 0;
    }
    std::string again = NrbfWriter::Write(NrbfReader::Read(written));
    if (again != written) __builtin_trap();
    return 0;
}
