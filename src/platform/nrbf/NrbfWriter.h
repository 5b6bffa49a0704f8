#pragma once
#include <string>

#include "platform/nrbf/ArrayObject.h"
#include "platform/nrbf/ClassObject.h"
#include "platform/nrbf/Value.h"

namespace orv::platform::nrbf {

// Records an object graph as BinaryFormatter does: the header with root id 1, each library
// record just before the first class record that needs it, the first instance of a class
// with its member names and types and later instances as ClassWithId, strings inline at
// their first use, classes and arrays as member references to objects that follow in
// first-in first-out order, null runs in arrays, and MessageEnd. Ids come from one counter
// shared with the libraries. A graph that cannot be recorded (a primitive member holding a
// value of another type, one class name with two member layouts, a root that is not an
// object) raises NrbfError.
class NrbfWriter {
public:
    static std::string Write(const Value& root);
};

}  // namespace orv::platform::nrbf
