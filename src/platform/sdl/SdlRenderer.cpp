#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/sdl/SdlBitmaps.h"

namespace orv::platform::sdl {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ui::FontProvider& fonts) : renderer_(renderer), fonts_(fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

ui::TextureId SdlRenderer::CreateTexture(const ui::Bitmap& bitmap) {
    if (bitmap.Empty()) return ui::kNoTexture;
    SDL_Surface* surface = SurfaceOf(bitmap);
    if (!surface) return ui::kNoTexture;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error(std::string("[SdlRenderer] texture upload failed: ") + SDL_GetError());
        return ui::kNoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ui::TextureId id = nextId_++;
    textures_[id] = {texture, bitmap.Width(), bitmap.Height()};
    return id;
}

void SdlRenderer::DestroyTexture(ui::TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

ui::Vec2 SdlRenderer::TextureSize(ui::TextureId texture) const {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

ui::TextTexture SdlRenderer::Text(std::string_view text, int pixelSize, bool bold) {
    keyScratch_.assign(text);
    keyScratch_ += '\x1f';
    keyScratch_ += std::to_string(pixelSize);
    keyScratch_ += bold ? 'b' : 'r';
    auto it = textCache_.find(keyScratch_);
    if (it != textCache_.end()) return it->second;
    ui::Bitmap glyphs = fonts_.Rasterize(text, pixelSize, bold);
    ui::TextTexture result;
    result.texture = CreateTexture(glyphs);
    result.width = glyphs.Width();
    result.height = glyphs.Height();
    textCache_.emplace(keyScratch_, result);
    return result;
}

void SdlRenderer::BeginFrame(ui::Color clear) {
    if (textCache_.size() > textCacheLimit) {
        for (auto& [key, text] : textCache_) DestroyTexture(text.texture);
        textCache_.clear();
        ++generation_;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawTriangles(ui::TextureId texture, const ui::Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    SDL_Texture* sdlTexture = nullptr;
    if (texture != ui::kNoTexture) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        sdlTexture = it->second.texture;
    }
    vertices_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const ui::Vertex& v = vertices[i];
        vertices_[i].position = {v.position.x, v.position.y};
        vertices_[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
        vertices_[i].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), vertexCount, indices, indexCount);
}

void SdlRenderer::SetClip(std::optional<ui::Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    // SDL treats an empty clip rectangle as "no clipping"; keep a 1x1 area off screen instead.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

ui::Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

ui::Bitmap SdlRenderer::ReadPixels() const {
    ui::Vec2 size = OutputSize();
    ui::Bitmap out(static_cast<int>(size.x), static_cast<int>(size.y));
    if (out.Empty()) return out;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), out.Width() * 4) != 0) {
        Log::Error(std::string("[SdlRenderer] reading pixels failed: ") + SDL_GetError());
        return {};
    }
    return out;
}

}  // namespace orv::platform::sdl
