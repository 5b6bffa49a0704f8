/*
 * Collects a class description and its values side by side, then hands both to a ClassObject. Each
 * Add extends names, types and values together, which keeps the three equally long, as
 * ClassObject's constructor demands.
 */
#include "platform/nrbf/ClassBuilder.h"

#include <utility>

namespace orv::platform::nrbf {

ClassBuilder::ClassBuilder(std::string name, std::string library) {
    info_.name = std::move(name);
    info_.library = std::move(library);
}

ClassBuilder& ClassBuilder::Add(std::string member, MemberType type, Value value) {
    info_.memberNames.push_back(std::move(member));
    info_.memberTypes.push_back(std::move(type));
    values_.push_back(std::move(value));
    return *this;
}

ClassBuilder& ClassBuilder::Add(std::string member, Primitive value) {
    // The type is read before the value is moved away.
    MemberType type = MemberType::Of(TypeOf(value));
    return Add(std::move(member), std::move(type), Value(std::move(value)));
}

ClassPtr ClassBuilder::Build() {
    return std::make_shared<const ClassObject>(std::make_shared<const ClassInfo>(std::move(info_)), std::move(values_));
}

}  // namespace orv::platform::nrbf
