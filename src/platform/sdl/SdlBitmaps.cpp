/*
 * Moves pixels between the UI's bitmaps, SDL surfaces and PNG files. Loading decodes to a surface
 * and copies it with BitmapOf, while saving goes through SurfaceOf, which borrows the bitmap's
 * memory.
 */
#include "platform/sdl/SdlBitmaps.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"

namespace orv::platform::sdl {

// The const_cast is there because SDL takes a plain pointer; writing to the surface would change
// the const bitmap. Rows are packed, width times 4 bytes.
SDL_Surface* SurfaceOf(const ui::Bitmap& bitmap) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.Data()), bitmap.Width(), bitmap.Height(), 32,
                                              bitmap.Width() * 4, SDL_PIXELFORMAT_RGBA32);
}

// Converts first, so the copy below can rely on four bytes per pixel in RGBA order. The source
// surface remains the caller's to free.
ui::Bitmap BitmapOf(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    ui::Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface may pad its rows: at width 3 the pixels take 12 bytes,
    // but the pitch can be larger.
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4, out.Data() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

bool SavePng(const ui::Bitmap& bitmap, const std::filesystem::path& file) {
    SDL_Surface* surface = SurfaceOf(bitmap);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Log::Error("[SavePng] cannot write " + file.string() + ": " + IMG_GetError());
    return ok;
}

ui::Bitmap LoadPng(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        Log::Error("[LoadPng] cannot read " + file.string() + ": " + IMG_GetError());
        return {};
    }
    ui::Bitmap out = BitmapOf(surface);
    SDL_FreeSurface(surface);
    return out;
}

int RegisterPngFolder(const std::filesystem::path& folder, ui::PictureRegistry& pictures, ui::Renderer& renderer) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // The extension match is case-sensitive, so "Coin.PNG" is skipped.
        if (entry.is_regular_file(ec) && entry.path().extension() == ".png") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the order of registration repeatable.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const auto& file : files) {
        ui::Bitmap bitmap = LoadPng(file);
        // An unreadable file or a refused bitmap is left out of the count, and the loop goes on.
        if (!bitmap.Empty() && pictures.AddBitmap(renderer, file.stem().string(), bitmap)) ++added;
    }
    return added;
}

}  // namespace orv::platform::sdl
