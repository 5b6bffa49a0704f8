#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/FontProvider.h"
#include "platform/ui/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Surface;
struct SDL_Rect;

namespace orv::platform::sdl {

// The scene graph's renderer on an SDL_Renderer (a window's, or the software renderer
// of an OffscreenTarget). Text textures are rendered through `fonts` and cached; when the
// cache grows past its limit it is emptied at the start of the next frame.
//
// Upright single-colour quads are blitted instead of filled as triangles. On the software
// renderer (headless drawing) a region drawn at another size or tint is resampled and
// tinted once and the copy kept while it is drawn every frame, and translucent fills are
// blits of such copies of a white pixel: plain alpha blits are SDL's fast path, scaling
// and colour modulation its slow ones.
class SdlRenderer final : public ui::Renderer {
public:
    // Does not take ownership of `renderer`.
    SdlRenderer(SDL_Renderer* renderer, ui::FontProvider& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    ui::TextureId CreateTexture(const ui::Bitmap& bitmap) override;
    void DestroyTexture(ui::TextureId texture) override;
    ui::Vec2 TextureSize(ui::TextureId texture) const override;
    ui::TextTexture Text(std::string_view text, int pixelSize, bool bold) override;
    uint64_t TextCacheGeneration() const override { return generation_; }

    void BeginFrame(ui::Color clear) override;
    void DrawTriangles(ui::TextureId texture, const ui::Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void SetClip(std::optional<ui::Rect> clip) override;
    void EndFrame() override {}
    ui::Vec2 OutputSize() const override;

    // The pixels drawn so far (after EndFrame: the frame).
    ui::Bitmap ReadPixels() const;
    // The frames that follow clear and draw only inside `area` (screen pixels) and leave
    // the rest as the last frame drew it, for a target that keeps its pixels; nullopt:
    // whole frames.
    void SetFrameArea(std::optional<ui::Rect> area) { frameArea_ = area; }

    size_t textCacheLimit = 1024;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        SDL_Surface* pixels = nullptr;  // kept on the software renderer for scaled copies
    };
    // A texture region resampled once to the size it is drawn at, with its tint applied.
    struct ScaledKey {
        ui::TextureId texture;
        int x, y, w, h, width, height;
        uint32_t tint;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
    };
    // The region of `entry` at width x height multiplied by the tint (RGBA bytes), made on
    // first use; nullptr when the copy cannot be made (then SDL scales and tints while drawing).
    SDL_Texture* ScaledCopy(ui::TextureId id, const Entry& entry, const SDL_Rect& src, int width, int height,
                            uint32_t tint);
    void DropScaledCopies(ui::TextureId id);
    // Draws the batch as blits when it consists of upright single-colour quads; false
    // (nothing drawn) otherwise.
    bool DrawAxisAlignedQuads(ui::TextureId id, const Entry* texture, const ui::Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount);
    SDL_Renderer* renderer_;
    ui::FontProvider& fonts_;
    std::unordered_map<ui::TextureId, Entry> textures_;
    ui::TextureId nextId_ = 1;
    std::unordered_map<std::string, ui::TextTexture> textCache_;
    std::string keyScratch_;
    uint64_t generation_ = 1;
    bool software_ = false;
    uint64_t frame_ = 0;
    std::optional<ui::Rect> frameArea_;
    ui::TextureId white_ = ui::kNoTexture;
    std::unordered_map<ScaledKey, Scaled, ScaledHash> scaled_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace orv::platform::sdl
