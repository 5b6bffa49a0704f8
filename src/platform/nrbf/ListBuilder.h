#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/nrbf/ClassInfo.h"
#include "platform/nrbf/Value.h"

namespace orv::platform::nrbf {

// The library of the system classes.
inline constexpr const char* kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// What a list holds: a primitive type, strings, or instances of one class.
struct ListElement {
    BinaryType kind = BinaryType::Primitive;  // Primitive, String or Class
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string className;
    std::string library;

    static ListElement Of(PrimitiveType type);
    static ListElement String();
    static ListElement Class(std::string name, std::string library);

    // "System.Int32, mscorlib, ..." or "Name, Library".
    std::string QualifiedName() const;
};

// Builds System.Collections.Generic.List`1 objects as a .NET program holds them: `_items`
// an array whose length is the capacity (4, doubling) padded with zeros or nulls, `_size`,
// and `_version` (one change per item added). Empty lists of one element type built by the
// same builder share one empty array, as List<T> does.
class ListBuilder {
public:
    // "System.Collections.Generic.List`1[[<element>]]".
    static std::string ClassName(const ListElement& element);
    // How an owning class records a member of this list type.
    static MemberType MemberTypeOf(const ListElement& element);
    // The `size` items of a list object; NrbfError when `list` is not a well-formed List`1.
    static std::vector<Value> Items(const Value& list);

    Value Build(const ListElement& element, std::vector<Value> items);

private:
    std::map<std::string, ArrayPtr> emptyArrays_;
};

}  // namespace orv::platform::nrbf
