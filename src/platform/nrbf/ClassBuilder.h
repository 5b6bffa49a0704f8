#pragma once
#include <string>
#include <vector>

#include "platform/nrbf/ClassObject.h"

namespace orv::platform::nrbf {

// Assembles a class instance member by member.
class ClassBuilder {
public:
    ClassBuilder(std::string name, std::string library);

    ClassBuilder& Add(std::string member, MemberType type, Value value);
    // A primitive member whose type follows from the value.
    ClassBuilder& Add(std::string member, Primitive value);
    // The instance; the builder is spent.
    ClassPtr Build();

private:
    ClassInfo info_;
    std::vector<Value> values_;
};

}  // namespace orv::platform::nrbf
