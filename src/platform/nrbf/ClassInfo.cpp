/*
 * Makes the MemberType for each binary type, filling in just the fields that type uses. The other
 * fields keep the struct's defaults, because the defaulted operator== compares them too.
 */
#include "platform/nrbf/ClassInfo.h"

#include <utility>

namespace orv::platform::nrbf {

MemberType MemberType::Of(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
}
MemberType MemberType::String() {
    // Int32 is filler here, equal to the field's default, so a string type assembled by hand still
    // compares equal to this one.
    return {BinaryType::String, PrimitiveType::Int32, {}, {}};
}
MemberType MemberType::Object() {
    return {BinaryType::Object, PrimitiveType::Int32, {}, {}};
}
MemberType MemberType::SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
}
MemberType MemberType::Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
}
MemberType MemberType::ObjectArray() {
    return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}};
}
MemberType MemberType::StringArray() {
    return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}};
}
MemberType MemberType::PrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
}

}  // namespace orv::platform::nrbf
