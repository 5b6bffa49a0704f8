/*
 * Builds an item by moving its key and value in.
 */
#include "platform/json/CloudItem.h"

#include <utility>

namespace orv::platform {

CloudItem::CloudItem(std::string key, Json value) : key_(std::move(key)), value_(std::move(value)) {}

}  // namespace orv::platform
