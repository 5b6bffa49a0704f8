#include "online/BreadcrumbLog.h"

#include <deque>
#include <mutex>

#include "platform/log/Log.h"

namespace orv {

namespace {

std::mutex g_mutex;
std::deque<std::string> g_lines;

void Keep(std::string_view message) {
    std::lock_guard lock(g_mutex);
    if (g_lines.size() == BreadcrumbLog::kCapacity) g_lines.pop_front();
    g_lines.emplace_back(message);
}

}  // namespace

void BreadcrumbLog::Line(std::string_view message) {
    platform::Log::Line(message);
    Keep(message);
}

void BreadcrumbLog::Error(std::string_view message) {
    platform::Log::Error(message);
    Keep(message);
}

std::vector<std::string> BreadcrumbLog::Recent() {
    std::lock_guard lock(g_mutex);
    return {g_lines.begin(), g_lines.end()};
}

void BreadcrumbLog::Clear() {
    std::lock_guard lock(g_mutex);
    g_lines.clear();
}

}  // namespace orv
