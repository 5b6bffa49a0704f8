/*
 * Implements the values of an object graph: the mapping between primitives and their type codes,
 * checked access, and structural equality. The pointer constructors turn an empty pointer into the
 * null value, which is why the accessors dereference without a test of their own. A failed access
 * raises NrbfError with the text from Describe. Equality runs through a GraphComparer made for
 * that one comparison.
 */
#include "platform/nrbf/Value.h"

#include <set>
#include <utility>

#include "platform/nrbf/ArrayObject.h"
#include "platform/nrbf/ClassObject.h"

namespace orv::platform::nrbf {

namespace {

// Must list the types in the order of Primitive's alternatives, because TypeOf uses the variant
// index as a subscript. The index cannot be computed into a code: Char is index 2 and code 3, but
// Decimal is index 3 and code 5.
constexpr PrimitiveType kTypeByIndex[] = {
    PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,
};
// Guards the count only; two entries in the wrong order would still compile.
static_assert(std::size(kTypeByIndex) == std::variant_size_v<Primitive>);

const char* ShortName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
    }
    // Reached only by a number cast to PrimitiveType that matches no enumerator.
    return "?";
}

// Compares two graphs; pairs of objects already under comparison count as equal, which
// keeps shared sub-graphs from being walked more than once.
class GraphComparer {
public:
    // Null, primitive and string are settled in turn, so past those tests both values are classes
    // or arrays.
    bool Equal(const Value& a, const Value& b) {
        if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
        // Variants of different alternatives are unequal, so an Int32 1 differs from an Int64 1.
        // Floating-point rules apply to the rest: NaN differs from itself, and 0.0 equals -0.0.
        if (a.IsPrimitive() || b.IsPrimitive())
            return a.IsPrimitive() && b.IsPrimitive() && a.AsPrimitive() == b.AsPrimitive();
        if (a.IsString() || b.IsString()) return a.IsString() && b.IsString() && a.AsString() == b.AsString();
        if (a.IsClass() != b.IsClass()) return false;
        const void* pa = a.IsClass() ? static_cast<const void*>(a.ClassRef().get()) : a.ArrayRef().get();
        const void* pb = b.IsClass() ? static_cast<const void*>(b.ClassRef().get()) : b.ArrayRef().get();
        // The pair is entered before its contents are walked, so a cycle that leads back here
        // stops. Answering true hides nothing: a difference found by the first walk makes every
        // enclosing call, and so the whole result, false.
        if (!seen_.insert({pa, pb}).second) return true;
        return a.IsClass() ? Equal(a.AsClass(), b.AsClass()) : Equal(a.AsArray(), b.AsArray());
    }

private:
    bool Equal(const ClassObject& a, const ClassObject& b) {
        if (a.Info() != b.Info()) return false;
        return EqualItems(a.Members(), b.Members());
    }
    bool Equal(const ArrayObject& a, const ArrayObject& b) {
        // The shape data needs its own test, since a 2 by 3 and a 3 by 2 array can hold the same
        // six items.
        if (a.Shape() != b.Shape() || a.Lengths() != b.Lengths() || a.LowerBounds() != b.LowerBounds() ||
            a.ElementType() != b.ElementType())
            return false;
        return EqualItems(a.Items(), b.Items());
    }
    bool EqualItems(const std::vector<Value>& a, const std::vector<Value>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Equal(a[i], b[i])) return false;
        return true;
    }

    // Holds pairs whose comparison has begun, not pairs proven equal. After a false result it must
    // not be reused, as the unequal pairs would then pass.
    std::set<std::pair<const void*, const void*>> seen_;
};

}  // namespace

// Accepts 1 to 16 without 4, the gap in PrimitiveType between Char and Decimal.
bool IsPrimitiveType(uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

// These full names can go into a stream, as NullableInt32 uses them for a member type; ShortName
// serves error messages.
const char* SystemTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "System.Boolean";
        case PrimitiveType::Byte: return "System.Byte";
        case PrimitiveType::Char: return "System.Char";
        case PrimitiveType::Decimal: return "System.Decimal";
        case PrimitiveType::Double: return "System.Double";
        case PrimitiveType::Int16: return "System.Int16";
        case PrimitiveType::Int32: return "System.Int32";
        case PrimitiveType::Int64: return "System.Int64";
        case PrimitiveType::SByte: return "System.SByte";
        case PrimitiveType::Single: return "System.Single";
        case PrimitiveType::TimeSpan: return "System.TimeSpan";
        case PrimitiveType::DateTime: return "System.DateTime";
        case PrimitiveType::UInt16: return "System.UInt16";
        case PrimitiveType::UInt32: return "System.UInt32";
        case PrimitiveType::UInt64: return "System.UInt64";
    }
    return "?";
}

PrimitiveType TypeOf(const Primitive& value) {
    return kTypeByIndex[value.index()];
}

// The type of each returned expression selects the variant alternative, so the casts matter: a
// bare 0 would give an Int32 for every integer type.
Primitive ZeroOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return false;
        case PrimitiveType::Byte: return uint8_t{0};
        case PrimitiveType::Char: return Char{};
        case PrimitiveType::Decimal: return Decimal{"0"};
        case PrimitiveType::Double: return 0.0;
        case PrimitiveType::Int16: return int16_t{0};
        case PrimitiveType::Int32: return int32_t{0};
        case PrimitiveType::Int64: return int64_t{0};
        case PrimitiveType::SByte: return int8_t{0};
        case PrimitiveType::Single: return 0.0f;
        case PrimitiveType::TimeSpan: return TimeSpan{};
        case PrimitiveType::DateTime: return DateTime{};
        case PrimitiveType::UInt16: return uint16_t{0};
        case PrimitiveType::UInt32: return uint32_t{0};
        case PrimitiveType::UInt64: return uint64_t{0};
    }
    throw NrbfError("unknown primitive type");
}

// An empty pointer leaves v_ at monostate, so the value reports IsNull and not IsString. The class
// and array constructors do the same.
Value::Value(StringPtr string) {
    if (string) v_ = std::move(string);
}
Value::Value(ClassPtr object) {
    if (object) v_ = std::move(object);
}
Value::Value(ArrayPtr array) {
    if (array) v_ = std::move(array);
}

// Two calls with equal text give two objects that compare equal; to share one string, copy the
// returned Value.
Value Value::String(std::string text) {
    return Value(std::make_shared<const std::string>(std::move(text)));
}

// The reference points into this Value and lasts only until the Value is destroyed or assigned.
const Primitive& Value::AsPrimitive() const {
    if (const auto* p = std::get_if<Primitive>(&v_)) return *p;
    throw NrbfError("expected a primitive, found " + Describe());
}
const StringPtr& Value::StringRef() const {
    if (const auto* p = std::get_if<StringPtr>(&v_)) return *p;
    throw NrbfError("expected a string, found " + Describe());
}
const ClassPtr& Value::ClassRef() const {
    if (const auto* p = std::get_if<ClassPtr>(&v_)) return *p;
    throw NrbfError("expected an object, found " + Describe());
}
const ArrayPtr& Value::ArrayRef() const {
    if (const auto* p = std::get_if<ArrayPtr>(&v_)) return *p;
    throw NrbfError("expected an array, found " + Describe());
}
const std::string& Value::AsString() const {
    return *StringRef();
}
const ClassObject& Value::AsClass() const {
    return *ClassRef();
}
const ArrayObject& Value::AsArray() const {
    return *ArrayRef();
}

// Get calls this after AsPrimitive has succeeded, so the message names the primitive type held,
// such as Double.
void Value::ThrowWrongPrimitive() const {
    throw NrbfError("unexpected primitive type " + Describe());
}

// The failing accessors call this, so it may use an accessor only after the matching Is test;
// otherwise the two would call each other without end.
std::string Value::Describe() const {
    if (IsNull()) return "null";
    if (IsPrimitive()) return ShortName(TypeOf(AsPrimitive()));
    if (IsString()) return "string";
    if (IsClass()) return "class " + AsClass().Name();
    return "array";
}

bool operator==(const Value& a, const Value& b) {
    return GraphComparer().Equal(a, b);
}

}  // namespace orv::platform::nrbf
