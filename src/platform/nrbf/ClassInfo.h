#pragma once
#include <string>
#include <vector>

#include "platform/nrbf/Value.h"

namespace orv::platform::nrbf {

// How a class records one member: the BinaryType and its additional information.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive, PrimitiveArray
    std::string className;                           // SystemClass, Class
    std::string library;                             // Class

    static MemberType Of(PrimitiveType type);
    static MemberType String();
    static MemberType Object();
    static MemberType SystemClass(std::string name);
    static MemberType Class(std::string name, std::string library);
    static MemberType ObjectArray();
    static MemberType StringArray();
    static MemberType PrimitiveArray(PrimitiveType type);

    bool operator==(const MemberType&) const = default;
};

// A class as the stream describes it. An empty library marks a system class.
struct ClassInfo {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;

    bool IsSystemClass() const { return library.empty(); }
    bool operator==(const ClassInfo&) const = default;
};

}  // namespace orv::platform::nrbf
