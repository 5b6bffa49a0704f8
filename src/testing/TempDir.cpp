/*
 * Creates a uniquely named folder and deletes it again; path_ stays empty if creation failed, and
 * the destructor then does nothing.
 */
#include "testing/TempDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace orv::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-test-XXXXXX").string();
    // mkdtemp replaces the X characters inside pattern itself.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ec;
    // Removing entries needs owner rights on the folder, which a test may have dropped.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

}  // namespace orv::testing
