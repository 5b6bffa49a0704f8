#pragma once
#include <cstdint>
#include <vector>

#include "platform/nrbf/ClassInfo.h"
#include "platform/nrbf/Value.h"

namespace orv::platform::nrbf {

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
    // The number of items of an array with these lengths, or `cap` + 1 when it exceeds `cap`.
    static uint64_t ItemCount(const std::vector<int32_t>& lengths, uint64_t cap);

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

}  // namespace orv::platform::nrbf
