/*
 * Draws the UI's triangle batches through SDL and owns the textures behind the ids it hands out. A
 * batch first tries the quad path, which blits or fills rectangles, and falls back to SDL geometry
 * when any quad in it does not fit. On the software renderer that path also uses scaled and tinted
 * copies, each stamped with the frame that last drew it. BeginFrame must open each frame: it
 * advances the frame count, drops stale copies, empties an overfull text cache and clears. Texture
 * ids taken from Text hold only until the text cache generation changes.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/sdl/SdlBitmaps.h"

namespace orv::platform::sdl {
namespace {

// Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 128, and anything from 1 up gives 255.
uint8_t Byte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    return static_cast<uint8_t>(std::min(v, 1.0f) * 255.0f + 0.5f);
}

// Pixel coordinate of a clip edge; NaN and values beyond any surface are pinned, since
// converting them to int is undefined.
int ClipPixel(float v) {
    // This power of two is exact as a float, so the clamped value converts to int without
    // rounding.
    constexpr float kLimit = 1 << 24;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// The single format for kept pixels and scaled copies. The byte arithmetic in Opaque and
// ScaledCopy depends on it.
constexpr Uint32 kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;

// Whether every pixel of a 32-bit surface with alpha is fully opaque (then it is copied,
// not blended).
bool Opaque(SDL_Surface* surface) {
    // Alpha is the top byte of the 32-bit value, so it comes last in memory on little endian
    // machines and first on big endian ones.
    const int alphaByte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0;
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        // Rows are stepped by pitch, as a surface may pad them beyond width * 4 bytes.
        const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (p[x * 4 + alphaByte] != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

}  // namespace

// Folds each field in by multiply and xor, so the same numbers in another order usually hash
// differently. Collisions are settled by the key's equality.
size_t SdlRenderer::ScaledHash::operator()(const ScaledKey& k) const {
    size_t h = k.texture;
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, static_cast<int>(k.tint)}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ui::FontProvider& fonts) : renderer_(renderer), fonts_(fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Must follow the line that sets software_: CreateTexture keeps pixels only when that flag is
    // set, and ScaledCopy can tint the white pixel only from kept pixels.
    if (software_) white_ = CreateTexture(ui::Bitmap(1, 1, ui::Color::White()));
}

// Frees the textures and kept surfaces but not the SDL renderer, which belongs to the caller and
// must still exist here because the textures are part of it.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, copy] : scaled_) SDL_DestroyTexture(copy.texture);
    for (auto& [id, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
        if (entry.pixels) SDL_FreeSurface(entry.pixels);
    }
}

ui::TextureId SdlRenderer::CreateTexture(const ui::Bitmap& bitmap) {
    if (bitmap.Empty()) return ui::kNoTexture;
    SDL_Surface* view = SurfaceOf(bitmap);
    if (!view) return ui::kNoTexture;
    // The software renderer keeps the pixels in its target's format, which SDL blends
    // fastest; copies made for scaling start from them.
    SDL_Surface* pixels = software_ ? SDL_ConvertSurfaceFormat(view, kSoftwareFormat, 0) : nullptr;
    // If the conversion failed, the texture is made from the view instead. It then has no kept
    // pixels, so ScaledCopy declines it and SDL scales it while drawing.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels ? pixels : view);
    SDL_FreeSurface(view);
    if (!texture) {
        if (pixels) SDL_FreeSurface(pixels);
        Log::Error(std::string("[SdlRenderer] texture upload failed: ") + SDL_GetError());
        return ui::kNoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Ids count upwards and are not handed out again after a destroy, so a stale id finds no entry
    // instead of someone else's texture.
    ui::TextureId id = nextId_++;
    textures_[id] = {texture, bitmap.Width(), bitmap.Height(), pixels};
    return id;
}

void SdlRenderer::DestroyTexture(ui::TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // Copies are separate SDL textures keyed by this id; without this call they would linger until
    // BeginFrame aged them out.
    DropScaledCopies(texture);
    SDL_DestroyTexture(it->second.texture);
    if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
    textures_.erase(it);
}

// One texture can have many copies, one for each region, size and tint, so the whole map is
// scanned.
void SdlRenderer::DropScaledCopies(ui::TextureId id) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.texture == id) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer::ScaledCopy(ui::TextureId id, const Entry& entry, const SDL_Rect& src, int width, int height,
                                     uint32_t tint) {
    // Without kept pixels there is nothing to resample. The size limit bounds the memory a single
    // copy can take.
    if (!entry.pixels || width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
    ScaledKey key{id, src.x, src.y, src.w, src.h, width, height, tint};
    auto it = scaled_.find(key);
    if (it != scaled_.end()) {
        // Refreshing the stamp on each hit is what keeps a copy alive through the next BeginFrame.
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSoftwareFormat);
    if (!out) return nullptr;
    SDL_Texture* texture = nullptr;
    bool copied = src.w == width && src.h == height ? SDL_BlitSurface(entry.pixels, &src, out, nullptr) == 0
                                                     : SDL_SoftStretchLinear(entry.pixels, &src, out, nullptr) == 0;
    if (copied) {
        // An all-white, opaque tint would multiply every byte by 255/255, so the pass is skipped.
        if (tint != 0xffffffffu) {
            // Bytes in memory of the 32-bit ARGB format on this machine: B, G, R, A (little
            // endian) or A, R, G, B.
            const uint32_t r = tint >> 24, g = (tint >> 16) & 0xff, b = (tint >> 8) & 0xff, a = tint & 0xff;
            // The factors are laid out in memory byte order, so the loop below can pick one with x
            // & 3.
            const uint32_t mul[4] = {SDL_BYTEORDER == SDL_LIL_ENDIAN ? b : a, SDL_BYTEORDER == SDL_LIL_ENDIAN ? g : r,
                                     SDL_BYTEORDER == SDL_LIL_ENDIAN ? r : g, SDL_BYTEORDER == SDL_LIL_ENDIAN ? a : b};
            SDL_LockSurface(out);
            for (int y = 0; y < height; ++y) {
                uint8_t* p = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch;
                // Adding 127 before the division rounds to nearest: a byte of 200 with factor 128
                // gives 25727 / 255, which is 100.
                for (int x = 0; x < width * 4; ++x) p[x] = static_cast<uint8_t>((p[x] * mul[x & 3] + 127) / 255);
            }
            SDL_UnlockSurface(out);
        }
        texture = SDL_CreateTextureFromSurface(renderer_, out);
        // Opacity is tested after tinting, since a translucent tint makes even an opaque region
        // need blending.
        if (texture) SDL_SetTextureBlendMode(texture, Opaque(out) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(out);
    if (!texture) return nullptr;
    // Only successful copies are stored, so a failed one is tried again at the next draw.
    scaled_[key] = {texture, frame_};
    return texture;
}

ui::Vec2 SdlRenderer::TextureSize(ui::TextureId texture) const {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

ui::TextTexture SdlRenderer::Text(std::string_view text, int pixelSize, bool bold) {
    // The key joins text, separator, size and face: "Play" at 24 bold becomes "Play", 0x1f, "24b".
    // The member string keeps its buffer between calls, which saves an allocation on most lookups.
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
    // The result is cached even when no texture could be made, so blank text is not rasterized
    // again on each call.
    textCache_.emplace(keyScratch_, result);
    return result;
}

void SdlRenderer::BeginFrame(ui::Color clear) {
    // Scaled copies not drawn in the last frame (animated sizes) are let go.
    ++frame_;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // A copy last drawn in frame 7 survives the start of frame 8, as 8 < 8 is false, and is
        // destroyed at the start of frame 9 if frame 8 did not draw it.
        if (it->second.lastFrame + 1 < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    // The cache is emptied here and not in Text, so ids handed out during a frame stay valid until
    // that frame is drawn.
    if (textCache_.size() > textCacheLimit) {
        for (auto& [key, text] : textCache_) DestroyTexture(text.texture);
        textCache_.clear();
        // Tells holders of a cached TextTexture that its id is gone and that they must call Text
        // again.
        ++generation_;
    }
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    // Clears the last frame's clip. With a frame area set this clips to that area, which is what
    // confines the fill below.
    SetClip(std::nullopt);
    if (!frameArea_) {
        SDL_RenderClear(renderer_);
        return;
    }
    // Clearing ignores the clip rectangle: the area is filled instead.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &blend);
    // Blending is off so that a translucent clear colour replaces the old pixels instead of mixing
    // with them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, blend);
}

// Works in two passes: every quad is checked before the first is drawn, so a false return leaves
// the target untouched and DrawTriangles can draw the whole batch as geometry.
bool SdlRenderer::DrawAxisAlignedQuads(ui::TextureId id, const Entry* texture, const ui::Vertex* v, int vertexCount,
                                       const int* indices, int indexCount) {
    // Four vertices and six indices make a quad, so 8 vertices must come with exactly 12 indices.
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
    static constexpr int kPattern[6] = {0, 1, 2, 0, 2, 3};
    for (int q = 0; q < vertexCount / 4; ++q) {
        const ui::Vertex* c = v + q * 4;
        for (int i = 0; i < 6; ++i) {
            if (indices[q * 6 + i] != q * 4 + kPattern[i]) return false;
        }
        // Corners must run top left, top right, bottom right, bottom left. The comparisons are
        // exact, so rotated, mirrored, zero-sized or NaN quads go to the geometry path.
        bool aligned = c[0].position.y == c[1].position.y && c[1].position.x == c[2].position.x &&
                       c[2].position.y == c[3].position.y && c[3].position.x == c[0].position.x &&
                       c[0].position.x < c[1].position.x && c[0].position.y < c[3].position.y &&
                       c[0].uv.y == c[1].uv.y && c[1].uv.x == c[2].uv.x && c[0].uv.x <= c[1].uv.x &&
                       c[0].uv.y <= c[3].uv.y;
        bool flat = c[0].color == c[1].color && c[0].color == c[2].color && c[0].color == c[3].color;
        if (!aligned || !flat) return false;
    }
    for (int q = 0; q < vertexCount / 4; ++q) {
        const ui::Vertex* c = v + q * 4;
        SDL_FRect dst{c[0].position.x, c[0].position.y, c[1].position.x - c[0].position.x,
                      c[3].position.y - c[0].position.y};
        const ui::Color& color = c[0].color;
        uint8_t alpha = Byte(color.a);
        const Entry* source = texture;
        ui::TextureId sourceId = id;
        if (!source) {
            auto white = textures_.find(white_);
            // The white pixel exists only on the software renderer; elsewhere a translucent fill
            // is also drawn directly.
            if (alpha == 255 || white == textures_.end()) {
                // Opaque fills need no blending, which the software renderer does per pixel.
                SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), alpha);
                SDL_RenderFillRectF(renderer_, &dst);
                // Blending is the state the rest of the class expects, untextured geometry
                // included, so it is put back after each fill.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                continue;
            }
            source = &white->second;
            sourceId = white_;
        }
        // Texture coordinates become whole source pixels: on a 64 pixel wide texture, 0.25 to 0.75
        // gives x 16 and width 32.
        SDL_Rect src{static_cast<int>(std::lround(c[0].uv.x * source->width)),
                     static_cast<int>(std::lround(c[0].uv.y * source->height)),
                     static_cast<int>(std::lround((c[1].uv.x - c[0].uv.x) * source->width)),
                     static_cast<int>(std::lround((c[3].uv.y - c[0].uv.y) * source->height))};
        // An untextured quad's coordinates mean nothing here, so the whole white pixel is used.
        if (!texture) src = {0, 0, 1, 1};
        if (src.w <= 0 || src.h <= 0) continue;
        SDL_Texture* drawn = source->texture;
        int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
        // Packed as red, green, blue, alpha from the top byte down, the layout ScaledCopy unpacks.
        // Red at half alpha is 0xff000080.
        uint32_t tint = static_cast<uint32_t>(Byte(color.r)) << 24 | static_cast<uint32_t>(Byte(color.g)) << 16 |
                        static_cast<uint32_t>(Byte(color.b)) << 8 | alpha;
        // A copy is worth making only if size or tint differs, and can match only whole-pixel
        // sizes. A quad 40.5 wide is left to SDL.
        if (software_ && (w != src.w || h != src.h || tint != 0xffffffffu) && dst.w == static_cast<float>(w) &&
            dst.h == static_cast<float>(h)) {
            if (SDL_Texture* copy = ScaledCopy(sourceId, *source, src, w, h, tint)) {
                drawn = copy;
                src = {0, 0, w, h};
                // The copy already contains the tint, so it is reset to keep the modulation below
                // from applying it twice.
                tint = 0xffffffffu;
            }
        }
        // Modulation stays on an SDL texture between draws, so it is set each time, even for plain
        // white.
        SDL_SetTextureColorMod(drawn, static_cast<uint8_t>(tint >> 24), static_cast<uint8_t>(tint >> 16),
                               static_cast<uint8_t>(tint >> 8));
        SDL_SetTextureAlphaMod(drawn, static_cast<uint8_t>(tint));
        SDL_RenderCopyF(renderer_, drawn, &src, &dst);
    }
    return true;
}

void SdlRenderer::DrawTriangles(ui::TextureId texture, const ui::Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    const Entry* entry = nullptr;
    if (texture != ui::kNoTexture) {
        auto it = textures_.find(texture);
        // An unknown or destroyed id draws nothing, where passing a null entry on would paint a
        // solid shape.
        if (it == textures_.end()) return;
        entry = &it->second;
    }
    // Upright rectangles of one colour go through SDL's blitter, which is much faster
    // than triangle filling on the software renderer; everything else is geometry.
    if (DrawAxisAlignedQuads(texture, entry, vertices, vertexCount, indices, indexCount)) return;
    vertices_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const ui::Vertex& v = vertices[i];
        vertices_[i].position = {v.position.x, v.position.y};
        vertices_[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
        vertices_[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (entry) {
        // Clears modulation left by an earlier quad draw, as the vertices carry the colour here.
        SDL_SetTextureColorMod(entry->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry->texture, 255);
    }
    SDL_RenderGeometry(renderer_, entry ? entry->texture : nullptr, vertices_.data(), vertexCount, indices, indexCount);
}

void SdlRenderer::SetClip(std::optional<ui::Rect> clip) {
    // With a frame area set, no clip can reach outside it, and removing the clip falls back to the
    // area.
    if (frameArea_) clip = clip ? clip->Intersect(*frameArea_) : *frameArea_;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The origin is rounded down and the size up: x 10.6 with width 20.2 becomes 10 and 21.
    SDL_Rect r{ClipPixel(std::floor(clip->x)), ClipPixel(std::floor(clip->y)), ClipPixel(std::ceil(clip->width)),
               ClipPixel(std::ceil(clip->height))};
    // ClipPixel turns a NaN origin into 0, which would leave a plausible but wrong area, so any
    // NaN makes the clip empty.
    if (std::isnan(clip->x) || std::isnan(clip->y) || std::isnan(clip->width) || std::isnan(clip->height)) r.w = 0;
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
    // The clip stays off afterwards until the next SetClip or BeginFrame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Four bytes a pixel in R, G, B, A memory order on any machine, with rows packed at width * 4.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), out.Width() * 4) != 0) {
        Log::Error(std::string("[SdlRenderer] reading pixels failed: ") + SDL_GetError());
        return {};
    }
    return out;
}

}  // namespace orv::platform::sdl
