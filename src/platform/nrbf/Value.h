#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/nrbf/NrbfError.h"

// The object graph of an MS-NRBF document: classes with their recorded names and member
// types, primitives, strings, null and arrays. Objects are immutable and shared by pointer;
// the same pointer reached twice is one object of the stream.
namespace orv::platform::nrbf {

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// Whether `code` names a primitive type a value can have.
bool IsPrimitiveType(uint8_t code);
// "System.Int32" and so on.
const char* SystemTypeName(PrimitiveType type);

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// A UTF-16 code unit or code point, recorded as UTF-8.
struct Char {
    char32_t code = 0;
    bool operator==(const Char&) const = default;
};
// A decimal, recorded as its invariant-culture text.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};
// Ticks in the low 62 bits, the kind in the top two.
struct DateTime {
    uint64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};

// One alternative per PrimitiveType; TypeOf() names it.
using Primitive = std::variant<bool, uint8_t, Char, Decimal, double, int16_t, int32_t, int64_t, int8_t,
                               float, TimeSpan, DateTime, uint16_t, uint32_t, uint64_t>;

PrimitiveType TypeOf(const Primitive& value);
// The zero value of a type (false, 0, "0" for a decimal).
Primitive ZeroOf(PrimitiveType type);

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

class ClassObject;
class ArrayObject;
using StringPtr = std::shared_ptr<const std::string>;
using ClassPtr = std::shared_ptr<const ClassObject>;
using ArrayPtr = std::shared_ptr<const ArrayObject>;

// A member or array item: null, a primitive, or a reference to a string, class or array.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(Primitive primitive) : v_(std::move(primitive)) {}
    Value(StringPtr string);
    Value(ClassPtr object);
    Value(ArrayPtr array);
    // A new string object.
    static Value String(std::string text);

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsPrimitive() const { return std::holds_alternative<Primitive>(v_); }
    bool IsString() const { return std::holds_alternative<StringPtr>(v_); }
    bool IsClass() const { return std::holds_alternative<ClassPtr>(v_); }
    bool IsArray() const { return std::holds_alternative<ArrayPtr>(v_); }

    // The held value; NrbfError when the value is of another kind.
    const Primitive& AsPrimitive() const;
    const std::string& AsString() const;
    const ClassObject& AsClass() const;
    const ArrayObject& AsArray() const;
    const StringPtr& StringRef() const;
    const ClassPtr& ClassRef() const;
    const ArrayPtr& ArrayRef() const;

    // The primitive of exactly type T; NrbfError otherwise.
    template <class T>
    const T& Get() const {
        const T* held = std::get_if<T>(&AsPrimitive());
        if (!held) ThrowWrongPrimitive();
        return *held;
    }

    // "null", "Int32", "string", "class X", "array".
    std::string Describe() const;

    // Structural equality: same kinds, names, member types and values; identity is ignored.
    friend bool operator==(const Value& a, const Value& b);

private:
    [[noreturn]] void ThrowWrongPrimitive() const;

    std::variant<std::monostate, Primitive, StringPtr, ClassPtr, ArrayPtr> v_;
};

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

enum class ArrayShape : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// An array: its shape, lengths (one per rank), lower bounds (offset shapes only), element
// type, and items in row-major order.
class ArrayObject {
public:
    ArrayObject(ArrayShape shape, std::vector<int32_t> lengths, std::vector<int32_t> lowerBounds,
                MemberType elementType, std::vector<Value> items);
    // A one-dimensional array.
    static ArrayPtr Single(MemberType elementType, std::vector<Value> items);

    ArrayShape Shape() const { return shape_; }
    const std::vector<int32_t>& Lengths() const { return lengths_; }
    const std::vector<int32_t>& LowerBounds() const { return lowerBounds_; }
    const MemberType& ElementType() const { return elementType_; }
    const std::vector<Value>& Items() const { return items_; }

private:
    ArrayShape shape_;
    std::vector<int32_t> lengths_;
    std::vector<int32_t> lowerBounds_;
    MemberType elementType_;
    std::vector<Value> items_;
};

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
