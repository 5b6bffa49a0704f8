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

}  // namespace orv::platform::nrbf
