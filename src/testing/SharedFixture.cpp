#include "testing/SharedFixture.h"

#include "platform/files/Assets.h"

namespace orv::testing {

std::string ReadSharedFixture(const std::string& relativePath) {
    return platform::ReadFileText(std::string(ORV_SOURCE_DIR "/../shared/") + relativePath).value_or("");
}

}  // namespace orv::testing
