/*
 * Pairs a shared class description with one instance's values and looks members up by name,
 * position by position.
 */
#include "platform/nrbf/ClassObject.h"

#include <utility>

namespace orv::platform::nrbf {

ClassObject::ClassObject(std::shared_ptr<const ClassInfo> info, std::vector<Value> members)
    : info_(std::move(info)), members_(std::move(members)) {
    // Find uses one index for both names and values, so the counts must agree.
    if (!info_ || info_->memberNames.size() != info_->memberTypes.size() ||
        info_->memberNames.size() != members_.size())
        throw NrbfError("class members do not match their description");
}

const Value* ClassObject::Find(std::string_view name) const {
    // When a name is repeated, the first member wins.
    for (size_t i = 0; i < members_.size(); ++i)
        if (info_->memberNames[i] == name) return &members_[i];
    return nullptr;
}

const Value& ClassObject::Member(std::string_view name) const {
    if (const Value* v = Find(name)) return *v;
    throw NrbfError("class " + info_->name + " has no member " + std::string(name));
}

}  // namespace orv::platform::nrbf
