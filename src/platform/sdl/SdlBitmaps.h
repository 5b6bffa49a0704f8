#pragma once
#include <filesystem>

#include "platform/ui/Bitmap.h"
#include "platform/ui/PictureRegistry.h"

struct SDL_Surface;

namespace orv::platform::sdl {

// A surface viewing the bitmap's pixels (no copy; free it with SDL_FreeSurface before
// the bitmap goes away); nullptr on failure.
SDL_Surface* SurfaceOf(const ui::Bitmap& bitmap);
// A copy of any surface as an RGBA bitmap; empty on failure.
ui::Bitmap BitmapOf(SDL_Surface* surface);
// Writes a bitmap as a PNG file; false (logged) on failure.
bool SavePng(const ui::Bitmap& bitmap, const std::filesystem::path& file);
// Reads a PNG (or any format SDL_image knows) into an RGBA bitmap; empty on failure.
ui::Bitmap LoadPng(const std::filesystem::path& file);

// Registers every *.png directly in `folder` under its file name without the extension
// ("Coin.png" becomes "Coin"); returns how many were added. A missing folder adds none.
int RegisterPngFolder(const std::filesystem::path& folder, ui::PictureRegistry& pictures, ui::Renderer& renderer);

}  // namespace orv::platform::sdl
