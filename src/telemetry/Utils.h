#pragma once
// Log helpers that also leave a crash-report breadcrumb.
#include <exception>
#include <string>

namespace orv::Utils {

// Breadcrumb, then the engine log as a plain line.
void ComboLog(const std::string& text);
// Breadcrumb, then the engine log as an error.
void ComboLogError(const std::string& text);
// The message as a breadcrumb, then the exception on the engine log.
void ComboLogException(const std::exception& exception);

}  // namespace orv::Utils
