#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Log lines of the sign-in and the backend client: each goes to the engine log and to the
// crash reporter's breadcrumb log, kept here as a ring of the most recent lines.
class BreadcrumbLog {
public:
    static constexpr size_t kCapacity = 200;

    static void Line(std::string_view message);
    // The engine log at error level; the breadcrumb as well.
    static void Error(std::string_view message);

    // Oldest first.
    static std::vector<std::string> Recent();
    static void Clear();
};

}  // namespace orv
