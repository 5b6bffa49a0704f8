#pragma once
#include <string>

namespace orv::platform {

// Opens a URL with the device's browser or store app.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // False (logged) when the device could not open it.
    virtual bool Open(const std::string& url) = 0;

    // The implementation the game uses: SDL's URL opener unless SetShared replaced it.
    static UrlOpener& Shared();
    // nullptr restores SDL's opener.
    static void SetShared(UrlOpener* opener);
};

}  // namespace orv::platform
