#pragma once
#include <string_view>

namespace orv {

// Log lines of the sign-in and the backend client: each goes to the engine log and to the
// crash reporter's breadcrumbs.
class BreadcrumbLog {
public:
    static void Line(std::string_view message);
    // The engine log at error level; the breadcrumb as well.
    static void Error(std::string_view message);
};

}  // namespace orv
