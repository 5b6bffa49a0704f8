/*
 * Builds arrays whose parts agree: the constructor throws NrbfError unless the lengths multiply
 * out to the number of items and the lower bounds are absent or one per rank.
 */
#include "platform/nrbf/ArrayObject.h"

#include <utility>

namespace orv::platform::nrbf {

ArrayObject::ArrayObject(ArrayShape shape, std::vector<int32_t> lengths, std::vector<int32_t> lowerBounds,
                         MemberType elementType, std::vector<Value> items)
    : shape_(shape),
      lengths_(std::move(lengths)),
      lowerBounds_(std::move(lowerBounds)),
      elementType_(std::move(elementType)),
      items_(std::move(items)) {
    if (lengths_.empty()) throw NrbfError("array without rank");
    for (int32_t length : lengths_)
        if (length < 0) throw NrbfError("negative array length");
    // Capping at the item count makes a larger product come back as size + 1, which cannot match.
    if (ItemCount(lengths_, items_.size()) != items_.size()) throw NrbfError("array items do not match its lengths");
    if (!lowerBounds_.empty() && lowerBounds_.size() != lengths_.size())
        throw NrbfError("array lower bounds do not match its rank");
}

uint64_t ArrayObject::ItemCount(const std::vector<int32_t>& lengths, uint64_t cap) {
    // Zeros are looked for first: {100000, 100000, 0} holds no items, though its first two lengths
    // alone could exceed the cap.
    for (int32_t length : lengths)
        if (length <= 0) return 0;
    uint64_t count = 1;
    for (int32_t length : lengths) {
        count *= static_cast<uint64_t>(length);
        if (count > cap) return cap + 1;
    }
    return count;
}

ArrayPtr ArrayObject::Single(MemberType elementType, std::vector<Value> items) {
    auto length = static_cast<int32_t>(items.size());
    return std::make_shared<const ArrayObject>(ArrayShape::Single, std::vector<int32_t>{length},
                                               std::vector<int32_t>{}, std::move(elementType), std::move(items));
}

}  // namespace orv::platform::nrbf
