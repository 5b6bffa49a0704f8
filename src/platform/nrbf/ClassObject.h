#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/nrbf/ClassInfo.h"
#include "platform/nrbf/Value.h"

namespace orv::platform::nrbf {

// An instance of a class: one value per member of its ClassInfo, in the same order.
class ClassObject {
public:
    ClassObject(std::shared_ptr<const ClassInfo> info, std::vector<Value> members);

    const ClassInfo& Info() const { return *info_; }
    const std::shared_ptr<const ClassInfo>& InfoRef() const { return info_; }
    const std::string& Name() const { return info_->name; }
    const std::vector<Value>& Members() const { return members_; }

    // The member named `name`, or nullptr.
    const Value* Find(std::string_view name) const;
    // The member named `name`; NrbfError when the class has none.
    const Value& Member(std::string_view name) const;

private:
    std::shared_ptr<const ClassInfo> info_;
    std::vector<Value> members_;
};

}  // namespace orv::platform::nrbf
