#pragma once
#include <stdexcept>
#include <string>

namespace orv::platform::nrbf {

// A stream that is not a readable MS-NRBF document, or a graph the writer cannot record.
class NrbfError : public std::runtime_error {
public:
    explicit NrbfError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orv::platform::nrbf
