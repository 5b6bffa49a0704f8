#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/nrbf/ClassInfo.h"
#include "platform/nrbf/Value.h"

namespace orv::platform::nrbf {

// A System.Nullable`1[[System.Int32]] member as BinaryFormatter records it: holding a value,
// the member type is the system class System.Int32 and the value a typed primitive; holding
// none, the member type is the Nullable`1 class and the value null.
class NullableInt32 {
public:
    static std::string ClassName();
    static MemberType MemberTypeFor(const std::optional<int32_t>& value);
    static Value ValueOf(const std::optional<int32_t>& value);
    // Either form; NrbfError for anything else.
    static std::optional<int32_t> Read(const Value& value);
};

}  // namespace orv::platform::nrbf
