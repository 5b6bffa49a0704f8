#pragma once
#include <filesystem>
#include <map>
#include <utility>

#include "platform/ui/FontProvider.h"

typedef struct _TTF_Font TTF_Font;

namespace orv::platform::sdl {

// The UI font through SDL_ttf: a regular and a bold face, opened once per pixel size.
class SdlFonts final : public ui::FontProvider {
public:
    SdlFonts(std::filesystem::path regular, std::filesystem::path bold);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Regular and bold DejaVu Sans: from the assets' fonts/ folder, else the system's
    // fonts-dejavu-core location.
    static std::pair<std::filesystem::path, std::filesystem::path> FindDejaVu();
    // Whether both faces open.
    bool Ok();

    float Width(std::string_view text, int pixelSize, bool bold) override;
    float LineHeight(int pixelSize) override;
    float Ascent(int pixelSize) override;
    ui::Bitmap Rasterize(std::string_view text, int pixelSize, bool bold) override;

private:
    TTF_Font* Font(int pixelSize, bool bold);

    std::filesystem::path regular_;
    std::filesystem::path bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::string scratch_;
};

}  // namespace orv::platform::sdl
