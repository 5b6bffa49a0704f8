// orvanta-icon OUTDIR SIZE...: writes the application icon as OUTDIR/SIZExSIZE/apps/orvanta.png,
// the hicolor theme's layout. Run by the build; not installed.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "AppIcon.h"
#include "platform/sdl/SdlBitmaps.h"

// Sizes are checked and written one after the other, so a bad argument stops the run with the
// icons of the earlier sizes already on disk. Exit code 2 means wrong arguments, 1 a failed write.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: orvanta-icon OUTDIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string text = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        // The number must fill the whole argument: "64px" parses as 64 but stops before the "p"
        // and is refused.
        if (ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::cerr << "orvanta-icon: a size is 16 to 1024 pixels, got " << text << "\n";
            return 2;
        }
        const auto dir = out / (text + "x" + text) / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        // Directories that exist already are no error, so the tool can run again over its own
        // output.
        if (error || !orv::platform::sdl::SavePng(orv::AppIcon::Draw(size), dir / "orvanta.png")) {
            std::cerr << "orvanta-icon: cannot write " << (dir / "orvanta.png").string() << "\n";
            return 1;
        }
    }
    return 0;
}
