#pragma once
#include <cstddef>
#include <string_view>

#include "platform/nrbf/ArrayObject.h"
#include "platform/nrbf/ClassObject.h"
#include "platform/nrbf/Value.h"

namespace orv::platform::nrbf {

// Bounds on what one document may make the reader build.
struct ReaderLimits {
    // Nesting of inline records, and length of any chain of references in the graph.
    size_t maxDepth = 256;
    // Array items over the whole document, null runs included.
    size_t maxItems = size_t{1} << 20;
};

// Reads an MS-NRBF document as BinaryFormatter writes it: header, library and class records
// (also ClassWithId), strings, arrays with null runs, member references to deferred objects,
// up to MessageEnd; bytes after it are ignored. The input is untrusted: every count is checked
// against the bytes left and the limits, references must resolve, and cycles are rejected
// (the graph is built bottom-up). Any problem raises NrbfError.
class NrbfReader {
public:
    // The root object of the document.
    static Value Read(std::string_view bytes, const ReaderLimits& limits = {});
};

}  // namespace orv::platform::nrbf
