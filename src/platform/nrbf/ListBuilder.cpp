/*
 * Converts between plain item vectors and the class layout of a .NET generic list. Build wraps the
 * items in an array with spare capacity and adds the size and version members; Items checks such
 * an object and returns the used part. ListElement's kind decides the names and types on the way,
 * with everything other than a primitive or a string treated as a class.
 */
#include "platform/nrbf/ListBuilder.h"

#include <utility>

#include "platform/nrbf/ArrayObject.h"
#include "platform/nrbf/ClassBuilder.h"

namespace orv::platform::nrbf {

namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

MemberType ItemType(const ListElement& element) {
    switch (element.kind) {
        case BinaryType::Primitive: return MemberType::Of(element.primitive);
        case BinaryType::String: return MemberType::String();
        default: return MemberType::Class(element.className, element.library);
    }
}

// The type of the _items member, not of one item: a class Foo is recorded as Foo[] from the same
// library.
MemberType ItemsArrayType(const ListElement& element) {
    switch (element.kind) {
        case BinaryType::Primitive: return MemberType::PrimitiveArray(element.primitive);
        case BinaryType::String: return MemberType::StringArray();
        default: return MemberType::Class(element.className + "[]", element.library);
    }
}

}  // namespace

ListElement ListElement::Of(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
}
ListElement ListElement::String() {
    return {BinaryType::String, PrimitiveType::Int32, {}, {}};
}
ListElement ListElement::Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
}

std::string ListElement::QualifiedName() const {
    switch (kind) {
        case BinaryType::Primitive: return std::string(SystemTypeName(primitive)) + ", " + kMscorlib;
        case BinaryType::String: return std::string("System.String, ") + kMscorlib;
        default: return className + ", " + library;
    }
}

std::string ListBuilder::ClassName(const ListElement& element) {
    return std::string(kListPrefix) + element.QualifiedName() + "]]";
}

MemberType ListBuilder::MemberTypeOf(const ListElement& element) {
    return MemberType::SystemClass(ClassName(element));
}

Value ListBuilder::Build(const ListElement& element, std::vector<Value> items) {
    auto size = static_cast<int32_t>(items.size());
    ArrayPtr array;
    if (items.empty()) {
        // A reference into the map, so the array created on first use is kept for later empty
        // lists of the same element.
        ArrayPtr& shared = emptyArrays_[ClassName(element)];
        if (!shared) shared = ArrayObject::Single(ItemType(element), {});
        array = shared;
    } else {
        // Five items give capacity 8 and three padding values, while _size and _version both
        // become 5.
        size_t capacity = 4;
        while (capacity < items.size()) capacity *= 2;
        // Primitive arrays have no nulls, so they are padded with a zero of their own type.
        Value padding = element.kind == BinaryType::Primitive ? Value(ZeroOf(element.primitive)) : Value();
        items.resize(capacity, padding);
        array = ArrayObject::Single(ItemType(element), std::move(items));
    }
    return Value(
        ClassBuilder(ClassName(element), "")
            .Add("_items", ItemsArrayType(element), Value(array))
            .Add("_size", Primitive(size))
            .Add("_version", Primitive(size))
            .Build());
}

std::vector<Value> ListBuilder::Items(const Value& list) {
    const ClassObject& object = list.AsClass();
    if (!object.Info().IsSystemClass() || !object.Name().starts_with(kListPrefix))
        throw NrbfError("expected a list, found class " + object.Name());
    const std::vector<Value>& items = object.Member("_items").AsArray().Items();
    int32_t size = object.Member("_size").Get<int32_t>();
    // Checked before the slice below, which would otherwise run past the end of the array.
    if (size < 0 || static_cast<size_t>(size) > items.size()) throw NrbfError("list size out of range");
    // Items beyond the size are capacity padding and must not reach the caller.
    return {items.begin(), items.begin() + size};
}

}  // namespace orv::platform::nrbf
