/*
 * Maps an optional int to the member type and the value it is recorded with. Pass the same
 * optional to MemberTypeFor and ValueOf, because the declared type depends on whether a value is
 * present.
 */
#include "platform/nrbf/NullableInt32.h"

#include "platform/nrbf/ListBuilder.h"

namespace orv::platform::nrbf {

std::string NullableInt32::ClassName() {
    return std::string("System.Nullable`1[[System.Int32, ") + kMscorlib + "]]";
}

MemberType NullableInt32::MemberTypeFor(const std::optional<int32_t>& value) {
    return MemberType::SystemClass(value ? SystemTypeName(PrimitiveType::Int32) : ClassName());
}

Value NullableInt32::ValueOf(const std::optional<int32_t>& value) {
    return value ? Value(Primitive(*value)) : Value();
}

std::optional<int32_t> NullableInt32::Read(const Value& value) {
    if (value.IsNull()) return std::nullopt;
    return value.Get<int32_t>();
}

}  // namespace orv::platform::nrbf
