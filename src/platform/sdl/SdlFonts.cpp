/*
 * Opens two font files at whatever pixel sizes are asked for, then measures and draws text with
 * them. Font is the single way in: it keeps opened fonts in fonts_, and the measuring and drawing
 * methods fall back to a plain value when it returns null.
 */
#include "platform/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/files/Assets.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlBitmaps.h"

namespace orv::platform::sdl {

SdlFonts::SdlFonts(std::filesystem::path regular, std::filesystem::path bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {}

// Failed opens are stored as null, hence the check. This must run before TTF_Quit, which fonts may
// not outlive.
SdlFonts::~SdlFonts() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
}

// Both weights must be in the same folder, with the assets folder tried first. If neither folder
// has the pair, the assets paths are returned anyway and opening them fails later, in Font.
std::pair<std::filesystem::path, std::filesystem::path> SdlFonts::FindDejaVu() {
    std::filesystem::path assets = Assets::PathOf("fonts");
    std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    for (const auto& dir : {assets, system}) {
        std::error_code ec;
        if (std::filesystem::exists(dir / "DejaVuSans.ttf", ec) && std::filesystem::exists(dir / "DejaVuSans-Bold.ttf", ec)) {
            return {dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf"};
        }
    }
    return {assets / "DejaVuSans.ttf", assets / "DejaVuSans-Bold.ttf"};
}

bool SdlFonts::Ok() { return Font(16, false) && Font(16, true); }

// The cache owns the returned font. Clamping comes before the lookup, so sizes 600 and 900 share
// the entry for 512. A failed open is cached too, so it is logged once per size and weight and not
// retried.
TTF_Font* SdlFonts::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::filesystem::path& file = bold ? bold_ : regular_;
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font) Log::Error("[SdlFonts] cannot open " + file.string() + ": " + TTF_GetError());
    fonts_.emplace(key, font);
    return font;
}

float SdlFonts::Width(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || text.empty()) return 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise; scratch_ is reused
    // to save allocations.
    scratch_.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Measured on the regular face; without a font the pixel size stands in, so lines still advance.
float SdlFonts::LineHeight(int pixelSize) {
    TTF_Font* font = Font(pixelSize, false);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(pixelSize);
}

float SdlFonts::Ascent(int pixelSize) {
    TTF_Font* font = Font(pixelSize, false);
    return font ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(pixelSize);
}

ui::Bitmap SdlFonts::Rasterize(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || text.empty()) return {};
    scratch_.assign(text);
    // Drawn in opaque white, so the glyph shapes are carried by the alpha channel.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    ui::Bitmap out = BitmapOf(rendered);
    SDL_FreeSurface(rendered);
    return out;
}

}  // namespace orv::platform::sdl
